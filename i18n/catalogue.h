// The catalogue: every text the learner sees, in the language of the lesson.
//
// English is the source: a text is written in English in the code and drawn as
// _("...") (or stored as N_("...") and drawn through _()). In English _() gives back
// its argument itself, so the English edition draws exactly what the code holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace i18n {

namespace catalogue_data {
struct Table;
}

// "en", or the language of one compiled catalogue ("fr").
std::string_view language();
// False, changing nothing, for a language with no catalogue. The data files
// follow it (set_data_language): a picture with words is taken from LANG/.
bool set_language(std::string_view code);
// The lesson in the language of `table`, a catalogue that is not compiled in
// (one a test makes); it must outlive its use.
void use_catalogue(const catalogue_data::Table& table);
// "en" and every language with a catalogue, in order.
std::vector<std::string> languages();

// The language a desktop's settings name, as GNU programs choose the language of their
// messages: the locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty. In the C (or POSIX) locale, or with none, the lesson is in English. Otherwise
// LANGUAGE, a list of languages in order of preference ("fr_CA:fr:en"), comes first: its
// first language the lesson has wins (English too); then the locale's own language
// ("fr" of "fr_CA.UTF-8") when there is a catalogue for it; else "en".
std::string language_of_locale(const char* language, const char* lc_all, const char* lc_messages, const char* lang);
// language_of_locale over this process's environment.
std::string language_of_environment();

// The text for `english` in the lesson's language; `english` itself in English,
// where the catalogue has no translation, and where the translation's printf
// conversions are not the English's (fitting_translation), so that a text
// given to a printf-style call always takes the arguments the code passes.
const char* translate(const char* english);
// The same in `language` whatever the lesson's language is (for what the build draws in
// each language); `english` itself for English or a language with no catalogue.
const char* translate_into(std::string_view language, const char* english);
// `translation`, or `english` when their printf conversions differ.
const char* fitting_translation(const char* english, const char* translation);

// The form of a text with a number that agrees with `n`, in the lesson's language: in
// English (and where the catalogue has no translation) `singular` when n is 1, else
// `plural`, as gettext's ngettext; in French, say, the singular for 0 and 1 as well.
const char* translate_plural(const char* singular, const char* plural, unsigned long n);

// gettext's keyword for a text with a number (xgettext --keyword=ngettext:1,2). It lives here
// rather than at the top level, where glibc's <libintl.h> (which <locale> brings in) has its own.
inline const char* ngettext(const char* singular, const char* plural, unsigned long n) {
    return translate_plural(singular, plural, n);
}

}  // namespace i18n

// The learner's text in the lesson's language (gettext's keyword, so xgettext finds it).
inline const char* _(const char* english) { return i18n::translate(english); }
// Marks a text stored in a table for xgettext; the code translates it where it draws it.
constexpr const char* N_(const char* english) { return english; }
