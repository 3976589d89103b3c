// A deterministic generator of large family databases for the benchmarks: the same options
// give the same three files, byte for byte. Families span generations: each couple has up to
// six children, most children marry a newcomer and found the next couple, some divorce and
// marry again; persons carry places, comments, addresses and all four kinds of information
// records in fixed proportions.
#pragma once

#include <cstdint>

#include "common/database/builder.h"

namespace tav::bench {

struct GenerateOptions {
  int persons = 32767;  // at most 32767 (person IDs are 16-bit)
  uint32_t seed = 1;
};

db::DatabaseBuilder generate_database(const GenerateOptions& options);

}  // namespace tav::bench
