#include "common/relatives/work_screen.h"

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/status_line.h"

namespace tav::rel {

namespace {

constexpr int kIdPromptColumn = 25;
constexpr int kIdFieldColumn = 48;
constexpr int kAdoptiveColumn = 22;

// The number a numeric field holds: blanks skipped, an optional sign, the digits up to the
// first other character; 0 without digits.
int signed_field_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (n < 1'000'000) n = n * 10 + (text[i] - '0');
  }
  return static_cast<int>(negative ? -n : n);
}

}  // namespace

std::string number_using(int n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

std::optional<BuildChoice> ask_build_choice(Context& ctx, db::Database& db, int current_base,
                                            BuildObserver* observer) {
  const int count = db.person_count();
  const int width = count > 9999 ? 5 : 4;
  show_status(ctx, kIdPromptColumn, "Enter BASE RECORD ID#: ");
  set_field(ctx, kStatusRow, kIdFieldColumn, width, slot::kNumericField,
            number_using(current_base, width));
  int id = 0;
  for (;;) {
    const Key key = edit_row(ctx, kStatusRow, kIdFieldColumn, kIdFieldColumn + width - 1);
    id = signed_field_number(read_field(ctx, kStatusRow, kIdFieldColumn, width));
    if (key.is_char(keys::kEscape) || id == 0) {
      clear_status(ctx);
      return std::nullopt;
    }
    if (id >= 1 && id <= count) break;
    error_tone(ctx);
  }
  clear_status(ctx);
  if (observer) {
    observer->show_base(id, db.show_person_name(id));
    observer->show_counts(WorkCounts{});
  }
  show_status(ctx, kAdoptiveColumn, "Include Adoptive Relationships? (Y/N)");
  const Key answer = read_one_key(ctx);
  clear_status(ctx);
  if (answer.is_char(keys::kEscape)) return std::nullopt;
  return BuildChoice{id, !(answer.is_char('N') || answer.is_char('n'))};
}

std::optional<bool> ask_relationship_rules(Context& ctx, RulesQuestion question) {
  constexpr std::string_view kGroup = "Select Relationship Rules:  1) COMMON   2) CIVIL Law";
  constexpr std::string_view kRelat = "Select Relationship Rules:  1) COMMON   2)CIVIL Law";
  if (question == RulesQuestion::kFamilyGroup) {
    show_status(ctx, 14, kGroup);
  } else {
    show_status(ctx, centred_column(kRelat), kRelat);
  }
  const Key key = read_one_key(ctx);
  clear_status(ctx);
  if (key.is_char(keys::kEscape)) return std::nullopt;
  return key.is_char('2');
}

}  // namespace tav::rel
