// The processing order of a run, `next_subject` and the subject loop.
#include <cctype>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/status_line.h"
#include "common/report/line_image.h"
#include "common/report/subject_selection.h"

namespace tav {

// Puts the chosen subjects in order and runs the report over them one by one.
// choose_processing_order gives plain ID order, or name order once the index is loaded; a failed
// load asks again unless Escape ended it, and any key but Escape and 2 means ID order.
// SubjectCursor walks that order, passing over non-members, vacant records and filtered persons,
// while run_subject_loop asks, prints and offers a reprint. The cursor holds the order by
// reference, so the order must outlive it.
std::optional<ProcessingOrder> choose_processing_order(Context& ctx, db::Database& db,
                                                       const Subjects& s) {
  if (s.stype == kSelectSingle) return ProcessingOrder{};
  for (;;) {
    show_status(ctx, 19, "Select:  1)ID# Sequence  2)INDEXed Sequence");
    const Key key = read_one_key(ctx);
    if (key.is_char(keys::kEscape)) return std::nullopt;
    if (!key.is_char('2')) return ProcessingOrder{};
    ProcessingOrder order;
    order.indexed = true;
    const IndexLoadResult r = load_index_sequence(ctx, db.stamp(), db.person_count(), &order.index);
    if (r.result == IndexLoad::kLoaded) return order;
    if (r.result == IndexLoad::kDeclined && r.key.is_char(keys::kEscape)) return std::nullopt;
  }
}

// Sets position_ and returns the first ID to try. In ID order the position is the ID; in index
// order it counts from 1, so with 7, 3, 9 and a start of 3 it becomes 2. position_ must not stay
// 0, which next_subject takes as not yet started. A result of -1 ends the run, while 0 is merely
// passed over as no member.
int SubjectCursor::first_candidate(const Subjects& s) {
  if (!order_.indexed) {
    position_ = start_ != 0 ? start_ : (s.table.empty() ? 0 : s.table[0]);
    if (position_ < 1) position_ = 1;  // an empty set: the walk still moves on
    return start_ != 0 ? start_ : (s.table.empty() ? 0 : s.table[0]);
  }
  const int length = static_cast<int>(order_.index.size());
  for (position_ = 1; position_ <= length; ++position_) {
    if (start_ == 0 || order_.index[static_cast<size_t>(position_ - 1)] == start_)
      return order_.index[static_cast<size_t>(position_ - 1)];
  }
  return -1;  // the start ID is not in the index
}

int SubjectCursor::next_subject(Context& ctx, db::Database& db, ReportOutput& out, Subjects& s,
                                const SubjectFilter& filter) {
  const int length = order_.indexed ? static_cast<int>(order_.index.size()) : db.person_count();
  for (;;) {
    int candidate = 0;
    if (position_ == 0) {
      candidate = first_candidate(s);
      if (candidate < 0) return 0;
    } else {
      if (++position_ > length) return 0;
      candidate = order_.indexed ? order_.index[static_cast<size_t>(position_ - 1)] : position_;
    }
    // Polled for every candidate, before the set is tested, so that a stop is noticed during long
    // stretches without a subject.
    out.poll_pause();
    if (out.stopped() || out.abandoned()) return 0;
    if (!s.in_set(candidate)) continue;
    // A deleted person's vacant record (person_record.h) is no subject.
    db::PersonRecord& person = person_;
    if (!db.read_person(candidate, &person).ok() || person.is_vacant()) continue;
    s.current = candidate;
    // Counted before the filter, so persons it rejects are shown too. With no key read in between,
    // the first 63 only replace each other in held_ and the 64th is drawn.
    if (!out.to_screen()) {
      held_ = candidate;
      if (++changes_ >= kDrawEvery) show_held(ctx, db, s);
    }
    if (filter && !filter(candidate, person)) continue;
    return candidate;
  }
}

void SubjectCursor::show_held(Context& ctx, db::Database& db, Subjects& s) {
  changes_ = 0;
  if (held_ < 0) return;
  show_current_person(ctx, db, s, held_);
  held_ = -1;
}

namespace {

// "<text><ID in slot 4><tail>" on line 25 from `column`.
void ask_about(Context& ctx, int column, std::string_view text, int id, std::string_view tail) {
  show_status(ctx, column, text);
  const int id_column = column + static_cast<int>(text.size());
  const std::string digits = id_text(id, 4);
  // The tail moves with the digits: for a question at column 24 the ID stands at 44 and the tail
  // at 48, or at 49 for ID 12345.
  set_field(ctx, kStatusRow, id_column, static_cast<int>(digits.size()), slot::kNumericData,
            digits);
  set_slot(ctx, slot::kText);
  ctx.console.screen().write_at(kStatusRow, id_column + static_cast<int>(digits.size()), tail);
}

int upper(const Key& key) {
  return key.extended ? 0 : std::toupper(key.code);
}

}  // namespace

void run_subject_loop(Context& ctx, db::Database& db, ReportOutput& out, Subjects& s,
                      const ProcessingOrder& order, int start_id, const SubjectLoopHooks& hooks) {
  SubjectCursor cursor(order, start_id);
  // The candidate held back is drawn before every key and when the loop ends.
  struct Held {
    Context& ctx;
    db::Database& db;
    ReportOutput& out;
    Subjects& s;
    SubjectCursor& cursor;
    // Runs on every return. The callback refers to cursor and must be gone before cursor is
    // destroyed; held is declared after it and so destroyed first.
    ~Held() {
      out.set_before_key({});
      cursor.show_held(ctx, db, s);
    }
  } held{ctx, db, out, s, cursor};
  out.set_before_key([&] { cursor.show_held(ctx, db, s); });
  s.subject = start_id;
  bool print_all = false;
  for (;;) {
    const int id = cursor.next_subject(ctx, db, out, s, hooks.filter);
    if (id == 0) return;
    if (out.take_ask_again()) print_all = false;
    if (!print_all) {
      cursor.show_held(ctx, db, s);
      ask_about(ctx, 24, "Print Report for ID=", id, " (Y/N/A)");
      const Key key = read_one_key(ctx);
      clear_status(ctx);
      if (key.is_char(keys::kEscape)) return;
      if (upper(key) == 'N') continue;
      // Any key but Escape, N and A prints this report only and asks again at the next.
      print_all = upper(key) == 'A';
    }
    s.subject = id;
    for (;;) {
      hooks.print(id, cursor.person());
      if (out.abandoned()) return;
      if (!hooks.offer_reprint) {
        if (out.stopped()) return;
        break;
      }
      error_tone(ctx);
      if (!out.stopped()) break;
      cursor.show_held(ctx, db, s);
      ask_about(ctx, 26, "RePrint Report for ID=", id, " (Y/N)");
      const Key key = read_one_key(ctx);
      clear_status(ctx);
      if (key.is_char(keys::kEscape)) return;
      // Needed for N as well, since next_subject ends the run while out is stopped.
      out.reset_stop();
      if (upper(key) == 'N') break;
      out.restart_report();
    }
    if (out.take_ask_again()) print_all = false;
  }
}

}  // namespace tav
