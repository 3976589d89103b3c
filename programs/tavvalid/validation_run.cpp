#include "programs/tavvalid/validation_run.h"

#include <array>
#include <cstdio>
#include <string>

#include "common/database/coding.h"
#include "common/database/update.h"
#include "common/frame/status_line.h"
#include "common/report/report_output.h"
#include "programs/tavvalid/database_files.h"
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/report_sink.h"
#include "programs/tavvalid/run_questions.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

namespace {

void status(Context& ctx, std::string_view text) {
  show_status(ctx, centred_column(text), text);
}

// Opens the name file, then the address file, then the miscellaneous file, each only when
// the one before it opened. True when all three did.
bool open_files(Context& ctx, std::array<OpenedFile, 3>& files) {
  for (int k = 0; k < 3; ++k) {
    if (!open_db_file(ctx, file_kind(FileId(k)), &files[k])) return false;
  }
  return true;
}

// Loads the three files into the image; the file-name table entry of a file that could not
// be read, or 0.
int load_image(std::array<OpenedFile, 3>& files, ValidImage* image) {
  RecordSet* sets[3] = {&image->name, &image->addr, &image->misc};
  for (int k = 0; k < 3; ++k) {
    if (!load_records(files[k], sets[k]).ok()) return file_kind(FileId(k)).entry;
  }
  return 0;
}

void close_files(std::array<OpenedFile, 3>& files) {
  for (OpenedFile& f : files) (void)f.file.close();
}

// The name file's stamp into the address and miscellaneous headers.
void restamp(ValidImage& image) {
  for (RecordSet* set : {&image.addr, &image.misc}) {
    for (int k = 0; k < hdr::kStampLength; ++k)
      set->set8(0, hdr::kStamp + k, image.name.get8(0, hdr::kStamp + k));
  }
}

// "Error writing to <file>...(ERR=nn)", and what the update layer did about it.
void show_write_error(Context& ctx, std::string_view file, const Status& s, bool undone) {
  std::string text = "Error writing to " + std::string(db::trim_right(file)) +
                     "...(ERR=" + db::free_number(s.number()) + ")";
  if (undone) text += db::kUpdateUndone;
  show_message(ctx, centred_column(text), text);
}

// The changed records back into their files, as one update: the repairs of one file rely on
// those of the others (a record put on the rebuilt free chain was cut from a chain in
// another file), so either all of them reach the files or none does. The caller holds the
// exclusive lock.
void write_image(Context& ctx, const ValidImage& image) {
  const RecordSet* sets[3] = {&image.name, &image.addr, &image.misc};
  std::array<db::RecordFile, 3> files;
  const auto discard = [&] {
    for (db::RecordFile& f : files) f.discard();
  };
  for (int k = 0; k < 3; ++k) {
    if (!sets[k]->any_changed()) continue;
    const FileKind& kind = file_kind(FileId(k));
    Status s = open_for_repair(ctx, kind, &files[k]);
    if (s.ok()) s = put_changed(files[k], *sets[k]);
    if (!s.ok()) {
      discard();  // nothing was written
      show_write_error(ctx, ctx.block.file_names[kind.entry], s, false);
      return;
    }
  }
  db::Stamp stamp{};
  for (int k = 0; k < hdr::kStampLength; ++k) stamp[k] = image.name.get8(0, hdr::kStamp + k);
  const db::DbNames names = db::db_names(ctx.block);
  int failed = 0;
  const Status s =
      db::commit_update(ctx.host, names, stamp, {&files[0], &files[1], &files[2]}, &failed);
  if (!s.ok()) {
    show_write_error(ctx, failed < 3 ? names[failed] : db::journal_name(names[0]), s, true);
  }
}

// Stops the run before person `id`: the next run proposes it.
void terminate_at(Context& ctx, int id, RunState& state) {
  status(ctx, "Processing Terminated with ID#" + db::free_number(id) + "...");
  (void)read_one_key(ctx);
  state.resume_id = id - 1;
}

// The persons from `start`; false when the user stopped with Escape, between persons or by
// abandoning the report after a write error (resume_id is then the last ID checked). A run
// whose report was abandoned goes no further: its repairs would go unreported.
bool check_persons(Context& ctx, const ReportOutput& out, Validation& v, int start, int count,
                   RunState& state) {
  for (int id = start; id <= count; ++id) {
    if (out.abandoned()) {
      terminate_at(ctx, id, state);
      return false;
    }
    if (std::optional<Key> key = ctx.console.poll_key()) {
      if (key->is_char(keys::kEscape)) {
        terminate_at(ctx, id, state);
        return false;
      }
      status(ctx, "Processing ID#" + db::free_number(id) + "at " + clock_time(ctx));
    }
    v.check_person(id);
  }
  state.resume_id = count;
  return true;
}

// The passes in their order, each announced on line 25; the remaining ones are left out
// once the report was abandoned.
void global_passes(Context& ctx, const ReportOutput& out, Validation& v) {
  struct Pass {
    std::string_view announce;
    void (Validation::*run)();
  };
  static constexpr Pass kPasses[] = {
      {"Checking for Broken Sibling Chains", &Validation::check_sibling_chains},
      {"Processing ADDR File FREE Chain", &Validation::check_addr_free_chain},
      {"Checking for Unreferenced ADDRESS Records", &Validation::find_unreferenced_addrs},
      {"Processing MISC File FREE Chain", &Validation::check_misc_free_chain},
      {"Checking for Unreferenced MISC Records", &Validation::find_unreferenced_miscs},
  };
  for (const Pass& pass : kPasses) {
    if (out.abandoned()) return;
    status(ctx, pass.announce);
    (v.*pass.run)();
  }
}

enum class Opened { kYes, kBack, kAgain };

// The files, the stamps and the report destination: ready, back to the main screen, or
// once more from the files.
Opened open_run(Context& ctx, RunState& state, std::array<OpenedFile, 3>& files,
                db::DatabaseLock& lock, ReportOutput* out) {
  if (!lock.held() && !db::lock_database(ctx, db::Access::kRead, &lock)) return Opened::kBack;
  if (!open_files(ctx, files)) return Opened::kBack;
  if (!same_stamp(files[0], files[1]) || !same_stamp(files[0], files[2])) {
    state.continue_unmatched = ask_continue_unmatched(ctx);
    if (!state.continue_unmatched) return Opened::kBack;
  }
  *out = open_report_output(ctx, validation_report_job());
  if (out->is_open()) return Opened::kYes;
  if (out->last_key() == keys::kEscape || out->to_screen()) return Opened::kBack;
  return Opened::kAgain;
}

// The report head, the persons from `start`, the global passes after a run
// from ID 1, and the closing message.
void report_run(Context& ctx, RunState& state, ValidImage& image, ReportOutput& out, int start) {
  if (out.to_screen()) out.clear_screen();
  status(ctx, "Processing Name File");
  PrintSink sink(out);
  sink.line("Validation Report for Name File " + ctx.block.file_names[fn::kNameFile]);
  sink.line("Produced on " + clock_date(ctx) + " at " + clock_time(ctx));
  sink.line(" ");

  Validation v(image, sink);
  if (check_persons(ctx, out, v, start, image.persons(), state)) {
    if (start == 1) global_passes(ctx, out, v);
    if (out.abandoned()) return;
    while (ctx.console.poll_key()) {
    }
    status(ctx, "Processing Complete...");
    (void)read_one_key(ctx);
  }
}

}  // namespace

std::string clock_time(const Context& ctx) {
  DateTime t = ctx.host.now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::string clock_date(const Context& ctx) {
  DateTime t = ctx.host.now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
  return text;
}

void run_validation(Context& ctx, RunState& state) {
  // Held to the end of the run, so that no update changes the files between the image and
  // the report (or the repairs): shared, exclusive for a run with corrections.
  db::DatabaseLock lock;
  std::array<OpenedFile, 3> files;
  ReportOutput out;
  for (;;) {
    Opened opened = open_run(ctx, state, files, lock, &out);
    if (opened == Opened::kYes) break;
    close_files(files);
    if (opened == Opened::kBack) return;
  }
  std::optional<bool> correct = ask_corrections(ctx);
  if (correct && *correct) {
    // The files are read again under the writer's lock: what is repaired is what is there.
    close_files(files);
    if (!db::lock_database(ctx, db::Access::kReadWrite, &lock) || !open_files(ctx, files)) {
      close_files(files);
      (void)out.close();
      return;
    }
  }
  ValidImage image;
  const int unreadable = correct ? load_image(files, &image) : 0;
  if (!correct || unreadable != 0) {
    if (unreadable != 0) {
      const std::string text = "Error reading from " + ctx.block.file_names[unreadable] + "...";
      show_message(ctx, centred_column(text), text);
    }
    close_files(files);
    (void)out.close();
    return;
  }
  close_files(files);  // the run works on the image; a run with corrections reopens them
  const int count = image.persons();
  if (state.resume_id >= count) state.resume_id = 0;
  std::optional<int> start = ask_start_id(ctx, state.resume_id + 1, count);
  if (!start) {
    (void)out.close();
    return;
  }

  report_run(ctx, state, image, out, *start);
  if (!out.to_screen()) out.form_advance();
  (void)out.close();
  if (*correct) {
    if (state.continue_unmatched) restamp(image);
    write_image(ctx, image);
  }
  clear_status(ctx);
}

}  // namespace tav::tavvalid
