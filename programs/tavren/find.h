// Finding a person: by ID, or by name in name order (the order of the name index: surname,
// then given names, then ID). A name finds the persons whose surname is the one typed and
// whose given names begin with those typed (case does not count); when none has that surname
// the persons whose surname has its Soundex code are offered instead. The matches are shown
// as a scrolling list to choose from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/database/database.h"
#include "common/frame/program.h"

namespace tav::tavren {

// Whether the person record at an ID holds a person (a deleted person's record does not).
bool holds_person(const db::PersonRecord& p);

// The IDs of the database's persons in name order.
std::vector<int> name_order(db::Database& db);

// The matches of `surname` and the beginning of `given` among `ordered` (name order kept);
// `*by_sound` is set when they match by Soundex code only.
std::vector<int> name_matches(db::Database& db, const std::vector<int>& ordered,
                              std::string_view surname, std::string_view given, bool* by_sound);

// F1 of the main screen: "1" by ID, "2" by name. The ID found, or 0 after Escape or when
// nothing was found (said on line 25 with the tone).
int find_person(Context& ctx, db::Database& db);

// The scrolling list of `ids` under `title`: Up, Down, PgUp, PgDn, Home and End move, Enter
// chooses (the ID), Escape gives 0.
int choose_from_list(Context& ctx, db::Database& db, std::string_view title,
                     const std::vector<int>& ids);

}  // namespace tav::tavren
