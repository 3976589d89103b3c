// The line-25 dialogue around relative work files and relationships: the build's two
// questions (base person, adoptive links) that the relative report and the ancestor chart
// ask alike, the relationship-rules question, and the number form of the build's progress.
#pragma once

#include <optional>
#include <string>

#include "common/database/database.h"
#include "common/frame/program.h"
#include "common/relatives/work_file_builder.h"

namespace tav::rel {

// `n` right-aligned in `width` columns with its sign ("###": " -5"), as many columns as it
// needs when it is wider.
std::string number_using(int n, int width);

struct BuildChoice {
  int base_id = 0;
  bool include_adoptive = true;
};

// "Enter BASE RECORD ID#: " with `current_base` in the field at columns 48-51 (48-52 when the
// name file holds IDs above 9999); an ID outside 1 ... COUNT sounds the error tone and is
// edited again. Then the base's name goes to the observer with zero counts, and
// "Include Adoptive Relationships? (Y/N)": "N" or "n" excludes adoptive links. Nothing on
// Escape, or for the ID 0. The name file of `db` must be open.
std::optional<BuildChoice> ask_build_choice(Context& ctx, db::Database& db, int current_base,
                                            BuildObserver* observer = nullptr);

// Where the rules question is asked: its wording differs by one blank.
enum class RulesQuestion {
  kFamilyGroup,     // "...2) CIVIL Law", from column 14
  kRelativeReport,  // "...2)CIVIL Law", centred
};

// "Select Relationship Rules: ..." and one key: true for "2" (CIVIL Law), false for any other
// key (COMMON), nothing on Escape.
std::optional<bool> ask_relationship_rules(Context& ctx, RulesQuestion question);

}  // namespace tav::rel
