// The compiled catalogues: for each language, its translations sorted by their English text.
// The build writes the table (lavorel-po-table over po/*.po); i18n/catalogue.h reads it.
#pragma once

#include <cstddef>

namespace i18n::catalogue_data {

struct Entry {
    const char* english;
    const char* translation;
};

// A text with a number, in gettext's plural forms: the English singular (the key) and
// plural, and the language's forms, as many as its Plural-Forms header says.
struct PluralEntry {
    const char* english;
    const char* english_plural;
    const char* const* forms;
};

struct Table {
    const char* language;  // "fr": the catalogue's file name
    const Entry* entries;  // sorted by english, in byte order
    std::size_t count;
    const PluralEntry* plural_entries;  // sorted by english, in byte order
    std::size_t plural_count;
    std::size_t form_count;  // nplurals of the Plural-Forms header
    // Its plural= expression: the index of the form for n (gettext's rule: an
    // index out of range takes form 0).
    unsigned long (*form_of)(unsigned long n);
};

extern const Table tables[];
extern const std::size_t table_count;

}  // namespace i18n::catalogue_data
