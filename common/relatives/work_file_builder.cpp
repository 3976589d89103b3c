#include "common/relatives/work_file_builder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_file.h"
#include "common/relatives/work_screen.h"

namespace tav::rel {

namespace {

constexpr int kMaxChildren = 255;  // the child count is one byte
constexpr int kMaxOrdinal = 255;   // so is the repeat ordinal

Status bad_record() {
  return Status::Error(db::kErrRecordNotThere);
}

// One build: the two tables of the design (LastEntry per person ID, LevelStart per ancestor
// level), a mark per person for the child walk, and the next free record of the file.
class Builder {
 public:
  Builder(Context& ctx, db::Database& db, const BuildRequest& request, BuildObserver* observer)
      : ctx_(ctx), db_(db), req_(request), observer_(observer) {
    req_.AGLMAX = std::clamp(req_.AGLMAX, 0, kMaxAncestorLevels);
    req_.DGLMAX = req_.chart ? 0 : std::clamp(req_.DGLMAX, 0, kMaxWorkRecords);
    counts_.AGLMAX = req_.AGLMAX;
    counts_.DGLMAX = req_.DGLMAX;
    persons_ = db.person_count();
    last_entry_.assign(persons_ + 2, 0);
    walk_mark_.assign(persons_ + 2, 0);
    level_start_.assign(req_.AGLMAX + 2, 0);
  }

  BuildResult run();

 private:
  Status ancestor_phase();
  Status append_ancestor(LineageNumber n, int id, int flags);
  Status tree_phase();
  Status tree(int ancestor_rec, int agl);
  Status generation(int ancestor_rec, int agl, int dgl, int header_rec, int first, int count,
                    int* added);
  Status expand(int parent_rec, int header_rec);
  Status add_relative(int parent_rec, int parent_person, int id, const db::PersonRecord* person,
                      int root_flags, int header_rec, bool* added);
  bool left_out(int parent_person, const db::PersonRecord& child) const;
  Status append(const WorkRecord& r, int* rec);
  Status read_person(int id, db::PersonRecord* p);
  bool valid_id(int id) const { return id >= 1 && id <= persons_; }

  // Polls the keyboard: true on Escape; any other key shows the counts reached.
  bool escape_pressed(const WorkCounts& shown);
  void show_counts(const WorkCounts& c) {
    if (observer_) observer_->show_counts(c);
  }
  void show_progress(int column, std::string_view text);
  void error_report(int number);
  void report_dropped_children();

  Context& ctx_;
  db::Database& db_;
  BuildRequest req_;
  BuildObserver* observer_;
  WorkFile file_;
  WorkCounts counts_;
  int persons_ = 0;
  int next_rec_ = kBaseRecord;
  int distinct_ = 0;
  int walk_ = 0;  // number of the current child walk (walk_mark_ holds it for its children)
  int chains_cut_ = 0;
  int children_dropped_ = 0;
  bool stopped_ = false;
  std::vector<int> last_entry_, walk_mark_, level_start_;
};

BuildResult Builder::run() {
  BuildResult result;
  if (!db_.name_available()) return result;  // the layer has reported it
  const std::string name = ctx_.block.file_names[work_file_entry(req_.kind)];
  delete_work_file(ctx_, name);
  ctx_.block.file_names[fn::kCurrentWork] = name;
  Status s = create_work_file(ctx_, db_, name, req_.AGLMAX, req_.DGLMAX, &file_);
  if (s.ok() && !valid_id(req_.base_id)) s = bad_record();
  if (s.ok()) {
    AncestorEntry base;
    (void)base.set_lineage(1);
    base.set_id(req_.base_id);
    int rec = 0;
    s = append(base, &rec);
    last_entry_[req_.base_id] = rec;
    level_start_[0] = rec;
  }
  if (s.ok()) s = ancestor_phase();
  if (s.ok() && !stopped_) s = tree_phase();
  const Status closed = file_.close();
  if (s.ok()) s = closed;
  result.counts = counts_;
  result.chains_cut = chains_cut_;
  result.children_dropped = children_dropped_;
  if (!s.ok()) {
    result.error = s.number();
    error_report(s.number());
    return result;
  }
  report_dropped_children();
  result.outcome = stopped_ ? BuildOutcome::kStopped : BuildOutcome::kBuilt;
  return result;
}

Status Builder::ancestor_phase() {
  if (req_.AGLMAX == 0) return Status::Ok();
  show_status(ctx_, 27, "Locating Ancestors for RGL=");
  int first = kBaseRecord, end = kBaseRecord + 1;  // the entries of the previous level
  for (int level = 1; level <= req_.AGLMAX; ++level) {
    show_progress(54, number_using(-level, 3));
    if (!req_.chart) {
      WorkCounts shown = counts_;
      shown.AMAXLV = level - 1;
      shown.ACNT = next_rec_ - kBaseRecord - 1;
      if (escape_pressed(shown)) {
        stopped_ = true;  // the count record keeps its first values
        counts_.AMAXLV = 0;
        return Status::Ok();
      }
    }
    const int produced = next_rec_;
    for (int rec = first; rec < end; ++rec) {
      AncestorEntry entry;
      Status s = file_.read(rec, &entry);
      if (!s.ok()) return s;
      if (entry.is_repeat()) continue;
      db::PersonRecord p;
      s = read_person(entry.id(), &p);
      if (!s.ok()) return s;
      const int f = p.FLAGS() & 15;
      const LineageNumber n = entry.lineage();
      if (p.FID() != 0 && ((f & 1) == 0 || req_.include_adoptive)) {
        s = append_ancestor(2 * n, p.FID(), f);
        if (!s.ok()) return s;
      }
      if (p.MID() != 0 && ((f & 4) == 0 || req_.include_adoptive)) {
        s = append_ancestor(2 * n + 1, p.MID(), f / 4);
        if (!s.ok()) return s;
      }
    }
    if (next_rec_ == produced) break;
    level_start_[level] = produced;
    counts_.AMAXLV = level;
    first = produced;
    end = next_rec_;
  }
  counts_.ACNT = next_rec_ - kBaseRecord - 1;
  Status s = file_.write_counts(counts_);
  show_counts(counts_);
  return s;
}

Status Builder::append_ancestor(LineageNumber n, int id, int flags) {
  if (!valid_id(id)) return bad_record();
  AncestorEntry entry;
  if (!entry.set_lineage(n)) return bad_record();
  entry.set_id(last_entry_[id] != 0 ? -id : id);
  entry.set_transient_flags(flags);
  int rec = 0;
  Status s = append(entry, &rec);
  if (s.ok()) last_entry_[id] = rec;
  return s;
}

Status Builder::tree_phase() {
  std::fill(last_entry_.begin(), last_entry_.end(), 0);
  distinct_ = 0;
  if (req_.DGLMAX == 0) show_status(ctx_, 27, "Creating Workfile Records");
  const int last = kBaseRecord + counts_.ACNT;
  int level = 0;
  for (int rec = kBaseRecord; rec <= last && !stopped_; ++rec) {
    if (level + 1 <= req_.AGLMAX && rec == level_start_[level + 1]) ++level;
    int agl = -level;
    if (req_.chart) {
      AncestorEntry entry;
      Status s = file_.read(rec, &entry);
      if (!s.ok()) return s;
      agl = generation_of(entry.lineage());
    }
    Status s = tree(rec, agl);
    if (!s.ok()) return s;
    if (stopped_) break;
    if (const std::optional<Key> key = ctx_.console.poll_key()) {
      if (key->is_char(keys::kEscape)) {
        stopped_ = true;
      } else if (req_.DGLMAX == 0) {
        show_status(ctx_, 28, "Processing Ancestor #" + db::free_number(rec - kBaseRecord));
      } else {
        counts_.RCNT = distinct_ - 1;
        show_counts(counts_);
      }
    }
  }
  counts_.RCNT = distinct_ - 1;
  Status s = file_.write_counts(counts_);
  show_counts(counts_);
  return s;
}

// One tree: the header and root of the first generation, then generation by generation
// until one would be empty or DGLMAX is reached.
Status Builder::tree(int ancestor_rec, int agl) {
  AncestorEntry ancestor;
  Status s = file_.read(ancestor_rec, &ancestor);
  if (!s.ok()) return s;
  GenerationHeader header;
  header.set_ancestor(ancestor_rec);
  header.set_RGL(agl);
  header.set_count(1);
  int header_rec = 0;
  s = append(header, &header_rec);
  if (!s.ok()) return s;
  const int root_flags = ancestor.transient_flags();
  ancestor.set_tree(header_rec);
  s = file_.write(ancestor_rec, ancestor);
  if (!s.ok()) return s;
  bool added = false;
  const int root_rec = next_rec_;
  s = add_relative(0, 0, ancestor.person(), nullptr, root_flags, header_rec, &added);
  if (!s.ok() || ancestor.is_repeat() || req_.DGLMAX == 0) return s;

  show_status(ctx_, counts_.AMAXLV == 0 ? 25 : 11, "Locating descendants of ");
  int first = root_rec, count = 1;
  for (int dgl = 1; dgl <= req_.DGLMAX && !stopped_; ++dgl) {
    int children = 0;
    const int next_header = next_rec_;
    s = generation(ancestor_rec, agl, dgl, header_rec, first, count, &children);
    if (!s.ok() || children == 0) return s;
    counts_.DMAXLV = std::max(counts_.DMAXLV, dgl);
    header_rec = next_header;
    first = next_header + 1;
    count = children;
  }
  return Status::Ok();
}

// Generation `dgl`: the children of the `count` entries from record `first`, after a new
// header that is written only when the generation receives entries (else its record is
// used again). The previous header then points to it.
Status Builder::generation(int ancestor_rec, int agl, int dgl, int previous_rec, int first,
                           int count, int* added) {
  std::string progress;
  if (counts_.AMAXLV != 0) {
    progress = "Ancestor #" + number_using(ancestor_rec - kBaseRecord, 4) +
               "   AGL=" + number_using(agl, 3) + "   ";
  }
  show_progress(counts_.AMAXLV != 0 ? 35 : 49, progress + "RGL=" + number_using(agl + dgl, 3));
  const int header_rec = next_rec_;
  if (header_rec > kMaxWorkRecords) return bad_record();
  ++next_rec_;
  for (int rec = first; rec < first + count; ++rec) {
    Status s = expand(rec, header_rec);
    if (!s.ok()) return s;
    WorkCounts shown = counts_;
    shown.RCNT = distinct_ - 1;
    if (escape_pressed(shown)) {
      stopped_ = true;
      break;
    }
  }
  *added = next_rec_ - header_rec - 1;
  if (*added == 0) {
    next_rec_ = header_rec;
    return Status::Ok();
  }
  GenerationHeader header;
  header.set_ancestor(ancestor_rec);
  header.set_RGL(agl + dgl);
  header.set_previous(previous_rec);
  header.set_count(*added);
  Status s = file_.write(header_rec, header);
  GenerationHeader previous;
  if (s.ok()) s = file_.read(previous_rec, &previous);
  if (!s.ok()) return s;
  previous.set_next(header_rec);
  return file_.write(previous_rec, previous);
}

// The children of the first occurrence at `parent_rec`, along its person's child chain.
Status Builder::expand(int parent_rec, int header_rec) {
  RelativeEntry parent;
  Status s = file_.read(parent_rec, &parent);
  if (!s.ok() || parent.count() != 0) return s;  // a repeat is never expanded
  const int person = parent.id();
  db::PersonRecord p;
  s = read_person(person, &p);
  if (!s.ok()) return s;
  ++walk_;
  int children = 0;
  for (int child = p.FCH(); child != 0;) {
    db::PersonRecord c;
    s = read_person(child, &c);
    if (!s.ok()) return s;
    // A chain that comes round to a child already passed is cut there.
    if (walk_mark_[child] == walk_) {
      ++chains_cut_;
      break;
    }
    walk_mark_[child] = walk_;
    if (children == kMaxChildren) {
      // The child count is one byte: later children are counted for the message, and the
      // walk goes on so that all of them are.
      if (!left_out(person, c)) ++children_dropped_;
    } else {
      bool added = false;
      s = add_relative(parent_rec, person, child, &c, 0, header_rec, &added);
      if (!s.ok()) return s;
      if (added) ++children;
    }
    // A child who names another father (or neither parent) goes on along the mother's side.
    child = c.FID() == person ? c.FSIB() : c.MSIB();
  }
  if (children == 0) return Status::Ok();
  s = file_.read(parent_rec, &parent);  // read again: a repeat of it may have changed it
  if (!s.ok()) return s;
  parent.set_count(children);
  return file_.write(parent_rec, parent);
}

// The add-relative step: person `id` under the entry `parent_rec` (0 for a root, whose link
// flags are `root_flags`). *added stays false when an adoptive link is left out.
Status Builder::add_relative(int parent_rec, int parent_person, int id,
                             const db::PersonRecord* person, int root_flags, int header_rec,
                             bool* added) {
  int flags = root_flags;
  if (parent_rec != 0) {
    if (left_out(parent_person, *person)) return Status::Ok();
    const int f = person->FLAGS();
    flags = person->FID() != parent_person && person->MID() == parent_person ? f / 4 : f;
  }
  if (!valid_id(id)) return bad_record();
  const int rec = next_rec_;
  if (rec > kMaxWorkRecords) return bad_record();
  Status s;
  if (parent_rec != 0) {
    RelativeEntry parent;
    s = file_.read(parent_rec, &parent);
    if (!s.ok()) return s;
    if (parent.child() == 0) {
      parent.set_child(rec);
      s = file_.write(parent_rec, parent);
      if (!s.ok()) return s;
    }
  }
  RelativeEntry entry;
  entry.set_header(header_rec);
  entry.set_parent(parent_rec);
  entry.set_id(id);
  entry.set_flags(flags);
  const int previous_rec = last_entry_[id];
  if (previous_rec == 0) {
    ++distinct_;
  } else {
    RelativeEntry previous;
    s = file_.read(previous_rec, &previous);
    if (!s.ok()) return s;
    previous.set_next(rec);
    s = file_.write(previous_rec, previous);
    if (!s.ok()) return s;
    entry.set_child(-previous_rec);
    entry.set_count(std::min((previous.is_repeat() ? previous.count() : 0) + 1, kMaxOrdinal));
  }
  int written = 0;
  s = append(entry, &written);
  if (!s.ok()) return s;
  last_entry_[id] = written;
  *added = true;
  return Status::Ok();
}

// True when `child` is not entered under `parent_person` because adoptive links are left out.
bool Builder::left_out(int parent_person, const db::PersonRecord& child) const {
  const int f = child.FLAGS();
  return !req_.include_adoptive &&
         ((child.FID() == parent_person && (f & 1)) || (child.MID() == parent_person && (f & 4)));
}

Status Builder::append(const WorkRecord& r, int* rec) {
  if (next_rec_ > kMaxWorkRecords) return bad_record();
  Status s = file_.write(next_rec_, r);
  if (s.ok()) *rec = next_rec_++;
  return s;
}

Status Builder::read_person(int id, db::PersonRecord* p) {
  if (!valid_id(id)) return bad_record();
  return db_.read_person(id, p);
}

bool Builder::escape_pressed(const WorkCounts& shown) {
  const std::optional<Key> key = ctx_.console.poll_key();
  if (!key) return false;
  if (key->is_char(keys::kEscape)) return true;
  show_counts(shown);
  return false;
}

void Builder::show_progress(int column, std::string_view text) {
  set_slot(ctx_, slot::kText);
  ctx_.console.screen().write_at(kStatusRow, column, text);
}

// A parent's 256th and later children have no room in the one-byte child count.
void Builder::report_dropped_children() {
  if (children_dropped_ == 0) return;
  const std::string text =
      "More than 255 children of a parent:" + db::free_number(children_dropped_) +
      "not recorded under it...";
  show_message(ctx_, centred_column(text), text);
}

void Builder::error_report(int number) {
  const std::string what =
      number == kErrDiskFull ? "DISK FULL" : "ERROR CODE=" + db::free_number(number);
  show_message(ctx_, 20, "Error building Workfile...." + what + "...");
}

}  // namespace

BuildResult build_work_file(Context& ctx, db::Database& db, const BuildRequest& request,
                            BuildObserver* observer) {
  Builder builder(ctx, db, request, observer);
  return builder.run();
}

}  // namespace tav::rel
