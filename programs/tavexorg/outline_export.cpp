// The export walks the base's tree in family order with an explicit stack: each entry is
// followed by its children (children_in keeps them in the next generation), so the walk goes
// one generation down at each step. A damaged file could still let several parents claim the
// same children; the walk therefore stops once it has written more lines than the file holds
// records.
#include "programs/tavexorg/outline_export.h"

#include <memory>
#include <optional>
#include <vector>

#include "common/database/chains.h"
#include "common/database/database.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/protected_files.h"
#include "common/frame/status_line.h"
#include "common/relatives/tree_reader.h"
#include "common/relatives/work_file.h"
#include "programs/tavexorg/outline_line.h"

namespace tav::tavexorg {

namespace {

// Cuts blanks at the end only. A text of nothing but blanks has no last non-blank to find, so it
// becomes an empty string.
std::string trimmed(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

// One key of a Y/N question: nothing on Escape.
std::optional<bool> ask_yes_no(Context& ctx, std::string_view question, char decisive) {
  show_status(ctx, centred_column(question), question);
  const Key key = read_one_key(ctx);
  clear_status(ctx);
  if (key.is_char(keys::kEscape)) return std::nullopt;
  // Both cases of the letter match: for 'N' (78) the second test is against 78 + 32 = 110, 'n'. A
  // key that is neither the letter nor Escape gives false, so the opposite answer is taken without
  // asking again.
  return key.is_char(decisive) || key.is_char(static_cast<char>(decisive + ('a' - 'A')));
}

// Asks the questions in turn and returns nothing as soon as one of them is left with Escape. Only
// the format question insists on a valid key.
std::optional<OutlineOptions> ask_options(Context& ctx) {
  OutlineOptions o;
  constexpr std::string_view kFormat = "Select Name Format:  1) SURNAME, Given  2) Given Surname";
  for (;;) {
    show_status(ctx, centred_column(kFormat), kFormat);
    const Key key = read_one_key(ctx);
    if (key.is_char(keys::kEscape)) return std::nullopt;
    if (key.is_char('1') || key.is_char('2')) {
      o.name_format = key.is_char('1') ? 1 : 2;
      break;
    }
    error_tone(ctx);
  }
  const auto no_dates = ask_yes_no(ctx, "Include BIRTH/DEATH Dates? (Y/N)", 'N');
  if (!no_dates) return std::nullopt;
  // ask_yes_no is true when 'N' was pressed, hence the inversion: 'n' gives dates = false, and
  // other keys leave the dates in.
  o.dates = !*no_dates;
  const auto no_spouse = ask_yes_no(ctx, "Include NAME of Most Recent Spouse? (Y/N)", 'N');
  if (!no_spouse) return std::nullopt;
  o.spouse = !*no_spouse;
  // Only "Given Surname" lines that also show the spouse can carry the substitution. Otherwise the
  // question is skipped and `substitute` keeps its default, false.
  if (o.name_format == 2 && o.spouse) {
    const auto substitute = ask_yes_no(ctx, "Substitute Husband's Surname for Wife's (Y/N)", 'Y');
    if (!substitute) return std::nullopt;
    o.substitute = *substitute;
  }
  return o;
}

// The first marriage of the person's chain and its other person.
SpouseFacts most_recent_spouse(db::Database& db, int id, const db::PersonRecord& person) {
  SpouseFacts facts;
  db::MarriageWalk walk(db, id, person.MREC());
  db::MarriageRecord marriage;
  // Without a first marriage both facts stay unset, and the line later shows nothing after the
  // spouse comma.
  if (!walk.next(&marriage)) return facts;
  facts.married = true;
  const int other = marriage.spouse1() == id ? marriage.spouse2() : marriage.spouse1();
  db::PersonRecord spouse;
  // When the other person is 0 or cannot be read, `married` is already true but `spouse` stays
  // empty. outline_line prints that combination as "(unknown)".
  if (other != 0 && db.read_person(other, &spouse).ok()) facts.spouse = spouse;
  return facts;
}

// Owns the outline file and reports its errors on the screen itself, so a caller that gets false
// has only to stop.
class OutlineWriter {
 public:
  OutlineWriter(Context& ctx, std::string name, std::unique_ptr<HostFile> file)
      : ctx_(ctx), name_(std::move(name)), file_(std::move(file)) {}

  bool write(const std::string& line) {
    const std::string bytes = line + "\r\n";
    return check(file_->write(bytes.data(), bytes.size()));
  }
  bool close() { return check(file_->flush()); }

 private:
  bool check(const Status& s) {
    if (s.ok()) return true;
    error_tone(ctx_);
    show_message(ctx_, 20,
                 "Error writing to " + name_ + "...(ERR=" + db::free_number(s.number()) + ")");
    return false;
  }

  Context& ctx_;
  std::string name_;
  std::unique_ptr<HostFile> file_;
};

// kWriteFailed has already been reported by OutlineWriter, while kDamaged is left for
// export_outline to report. kDone and kStopped finish alike.
enum class WalkEnd { kDone, kStopped, kDamaged, kWriteFailed };

WalkEnd write_tree(Context& ctx, db::Database& db, rel::WorkFile& work,
                   const std::vector<rel::Generation>& gens, const OutlineOptions& options,
                   OutlineWriter& out) {
  struct Step {
    int rec;
    size_t depth;
  };
  // The base is the first record of generation 0. `gens` must not be empty here; export_outline
  // checks that before the call.
  std::vector<Step> stack = {{gens.front().first, 0}};
  const int limit = work.record_count();
  int written = 0;
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    rel::RelativeEntry entry;
    db::PersonRecord person;
    // The count goes up before the test: with a limit of 100 records, the 101st entry ends the
    // walk before its line is written. An entry or a person that cannot be read ends it in the
    // same way.
    if (++written > limit || !work.read_relative(step.rec, &entry).ok() ||
        !db.read_person(entry.id(), &person).ok()) {
      return WalkEnd::kDamaged;
    }
    const SpouseFacts spouse = most_recent_spouse(db, entry.id(), person);
    if (!out.write(outline_line(person, static_cast<int>(step.depth), spouse, options))) {
      return WalkEnd::kWriteFailed;
    }
    // Looked at after the write, so the line of the current person is complete in the file when
    // Escape ends the walk.
    if (std::optional<Key> key = ctx.console.poll_key(); key && key->is_char(keys::kEscape)) {
      return WalkEnd::kStopped;
    }
    // The last generation has no following one, and gens[step.depth + 1] would be out of range.
    if (step.depth + 1 >= gens.size()) continue;
    if (auto kids = rel::children_in(entry, gens[step.depth + 1])) {
      // Pushed from last to first because the stack hands out the newest entry first. Children 5
      // to 7 go on as 7, 6, 5, so 5 comes off next and its whole branch is written before 6.
      for (int r = kids->first + kids->count - 1; r >= kids->first; --r) {
        stack.push_back({r, step.depth + 1});
      }
    }
  }
  return WalkEnd::kDone;
}

}  // namespace

void export_outline(Context& ctx, ScreenState* s) {
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file() || !db.open_misc_file()) return;
  const std::string work_name = ctx.block.file_names[fn::kDescendantWork];
  // Set before the file is opened, so the slot names this work file even when the opening fails.
  ctx.block.file_names[fn::kCurrentWork] = work_name;
  rel::WorkFile work;
  if (!rel::open_work_file(ctx, db, work_name, rel::CheckMessages::kAll, &work)) return;
  s->BRID = work.base_id();
  s->counts = work.counts();
  s->name = work.base_name();
  show_work_info(ctx, *s);

  std::vector<rel::Generation> gens;
  int end = 0;
  if (!rel::read_tree(work, rel::kBaseRecord, work.last_ancestor_record(), &gens, &end)) {
    show_message(ctx, 29, "Invalid Work File...");
    return;
  }
  // Asked before the output file is opened with kCreate, so that giving up at a question leaves an
  // existing outline as it was.
  const std::optional<OutlineOptions> options = ask_options(ctx);
  if (!options) return;
  const std::string out_name = trimmed(s->OFS);
  std::unique_ptr<HostFile> file;
  // The host gets the name as stored in the state; the trimmed copy serves the messages.
  if (!check_output_file(ctx, s->OFS).ok() ||
      !ctx.host.open(s->OFS, OpenMode::kCreate, &file).ok()) {
    show_message(ctx, 23, "Unable to open: " + out_name + "...");
    return;
  }
  show_status(ctx, 24, "Creating Descendant Chart Workfile");
  OutlineWriter out(ctx, out_name, std::move(file));
  WalkEnd how = WalkEnd::kDone;
  // An empty tree skips the walk, which needs a first generation, and leaves an outline without
  // lines.
  if (!gens.empty()) how = write_tree(ctx, db, work, gens, *options, out);
  if (how == WalkEnd::kWriteFailed) return;
  // Stopped and damaged walks are flushed too, so the lines written up to that point are kept.
  if (!out.close()) return;
  if (how == WalkEnd::kDamaged) show_message(ctx, 29, "Invalid Work File...");
  clear_status(ctx);
}

}  // namespace tav::tavexorg
