// The compiled catalogues: for each language, its translations sorted by their English text.
// The build writes the table (lavorel-po-table over po/*.po); i18n/catalogue.h reads it.
#pragma once

#include <cstddef>

namespace platform::catalogue_data {

struct Entry {
    const char* english;
    const char* translation;
};

struct Table {
    const char* language;  // "fr": the catalogue's file name
    const Entry* entries;  // sorted by english, in byte order
    std::size_t count;
};

extern const Table tables[];
extern const std::size_t table_count;

}  // namespace platform::catalogue_data
