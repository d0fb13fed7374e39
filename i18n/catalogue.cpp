// The catalogue: the lesson's language and the lookup of its texts in the compiled table.
#include "i18n/catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/assets.h"
#include "i18n/catalogue_table.h"
#include "i18n/printf_format.h"

namespace i18n {

namespace {

using catalogue_data::Entry;
using catalogue_data::PluralEntry;
using catalogue_data::Table;

// nullptr: English, the source.
const Table* current = nullptr;

// A table whose `entries` is null is passed over, so its language counts as having no catalogue.
const Table* table_for(std::string_view code) {
    for (std::size_t i = 0; i < catalogue_data::table_count; ++i) {
        const Table& table = catalogue_data::tables[i];
        if (table.entries && code == table.language) return &table;
    }
    return nullptr;
}

}  // namespace

std::string_view language() { return current ? current->language : "en"; }

bool set_language(std::string_view code) {
    // Null stands for English and for an unknown code alike, so the next line tells them apart
    // before `current` is touched; a refused code leaves the lesson and its data files as they
    // were.
    const Table* table = code == "en" ? nullptr : table_for(code);
    if (code != "en" && !table) return false;
    current = table;
    // The pictures with words of their own follow: data/fr/ before data/.
    platform::set_data_language(code);
    return true;
}

void use_catalogue(const Table& table) {
    // Only the address is kept, and the table does not join those table_for searches: languages()
    // and translate_into() do not see it.
    current = &table;
    platform::set_data_language(table.language);
}

std::vector<std::string> languages() {
    std::vector<std::string> codes{"en"};
    for (std::size_t i = 0; i < catalogue_data::table_count; ++i)
        if (catalogue_data::tables[i].entries) codes.emplace_back(catalogue_data::tables[i].language);
    return codes;
}

std::string language_of_locale(const char* language, const char* lc_all, const char* lc_messages, const char* lang) {
    const char* setting = nullptr;
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value && *value) {
            setting = value;
            break;
        }
    }
    // language[_territory][.codeset][@modifier]
    auto language_part = [](std::string_view name) { return std::string(name.substr(0, name.find_first_of("_.@"))); };
    auto lesson_has = [](const std::string& code) { return code == "en" || table_for(code) != nullptr; };
    // Cutting at the first of "_.@" turns "C.UTF-8" into "C", so that locale too gives English
    // before LANGUAGE is looked at.
    const std::string locale = setting ? language_part(setting) : "C";
    if (locale == "C" || locale == "POSIX") return "en";
    // With "fr" the only catalogue, "de:fr_CA:en" passes over "de", cuts "fr_CA" to "fr" and
    // returns that. Empty items are skipped.
    for (std::string_view list = language ? language : ""; !list.empty();) {
        const std::size_t colon = list.find(':');
        const std::string code = language_part(list.substr(0, colon));
        if (!code.empty() && lesson_has(code)) return code;
        // The last item must leave the list empty: npos + 1 wraps to 0, and substr(0) would give
        // the same list again without end.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return lesson_has(locale) ? locale : "en";
}

std::string language_of_environment() {
    return language_of_locale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

namespace {

// The entry of `entries` (sorted by english) whose english is `english`; nullptr if none.
template <typename Entries>
const Entries* find_entry(const Entries* begin, std::size_t count, const char* english) {
    const Entries* end = begin + count;
    // strcmp must agree with the byte order the tables are sorted in, or the search misses
    // entries. lower_bound stops at the first text not less than `english`, which may be another
    // text, hence the equality test below.
    const Entries* found = std::lower_bound(begin, end, english, [](const Entries& entry, const char* text) {
        return std::strcmp(entry.english, text) < 0;
    });
    return found != end && std::strcmp(found->english, english) == 0 ? found : nullptr;
}

}  // namespace

const char* fitting_translation(const char* english, const char* translation) {
    // Most texts have no conversion at all: only those with a '%' are parsed.
    if (!std::strchr(english, '%') && !std::strchr(translation, '%')) return translation;
    // A '%' in either text is enough to get here: "Score" translated with a "%d" would read an
    // argument nobody passed, so the English is returned.
    return same_printf_arguments(english, translation) ? translation : english;
}

namespace {

const char* translate_with(const Table* table, const char* english) {
    if (!table || !english) return english;
    const Entry* found = find_entry(table->entries, table->count, english);
    return found ? fitting_translation(english, found->translation) : english;
}

}  // namespace

const char* translate(const char* english) { return translate_with(current, english); }

const char* translate_into(std::string_view language, const char* english) {
    return translate_with(language == "en" ? nullptr : table_for(language), english);
}

const char* translate_plural(const char* singular, const char* plural, unsigned long n) {
    const char* english = n == 1 ? singular : plural;
    if (!current || !singular || !plural) return english;
    // The singular alone is the key; an entry whose plural differs belongs to another pair of
    // texts and is not used.
    const PluralEntry* found = find_entry(current->plural_entries, current->plural_count, singular);
    if (!found || std::strcmp(found->english_plural, plural) != 0) return english;
    const unsigned long form = current->form_of(n);
    // The form is checked against the English chosen for this `n`. Where 0 takes form 0, a form 0
    // without "%d" fails against the plural "%d questions", and the English plural is shown.
    return fitting_translation(english, found->forms[form < current->form_count ? form : 0]);
}

}  // namespace i18n
