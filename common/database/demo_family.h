// The demo family: a fictional family of 41 persons over five generations that uses every
// record kind and the cases the reports care about (two marriages, a divorce, an unknown
// spouse, adoptive and questionable links, uncertain and confirmed dates, a death known only
// as 9999, comments with braces and "\", addresses with and without phones, education,
// occupation, military and medical records, free records). `make run` writes it into demo/.
#pragma once

#include "common/database/builder.h"

namespace tav::db {

DatabaseBuilder demo_family();

}  // namespace tav::db
