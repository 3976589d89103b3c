// What every fuzz target shares: a private temporary folder that is the current folder (the
// suite's files are real files there, read through the host layer), one input split into
// several files, a session of block, script console and context, and the walk over every
// chain of an open database. A target may also write its seed inputs (fuzz/run --seeds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/program.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"

namespace tav::fuzz {

// Separates the files of one input. Inputs with fewer parts leave the later files out.
inline constexpr std::string_view kPartMark = "#%TAV-FILE%#";

// Makes a fresh folder under $TMPDIR (default /tmp) the current folder, removed at exit.
// Called once from LLVMFuzzerInitialize; with TAV_FUZZ_SEEDS=<dir> set it instead calls
// `write_seeds(dir)` and exits, so the seeds are made by the code that reads them.
void enter_private_folder(int* argc, char*** argv, void (*write_seeds)(const std::string& dir));

// The input cut at every kPartMark into at most `max_parts` parts (the last keeps the rest).
std::vector<std::string_view> split_parts(const uint8_t* data, size_t size, size_t max_parts);
// Parts joined with kPartMark: the inverse of split_parts, for seeds.
std::string join_parts(const std::vector<std::string>& parts);

// Writes, removes or reads a whole host file (binary) in the current folder.
void write_file(const std::string& path, std::string_view bytes);
void remove_file(const std::string& path);
std::string read_file(const std::string& path);
// Writes a seed file `name` into `dir`.
void write_seed(const std::string& dir, const std::string& name, std::string_view bytes);

// The three files of a database as written by the builder (read back from the host).
struct DatabaseFiles {
  std::string name, address, misc;
};
DatabaseFiles database_files(db::DatabaseBuilder& b);
// Writes the three files under the block's default names (TAVREN.NAM, .ADR, .OTH).
void write_database(const DatabaseFiles& f);
// Writes parts[first], parts[first + 1] and parts[first + 2] as the three files; a missing
// part is an empty file.
void write_database_parts(const std::vector<std::string_view>& parts, size_t first);

// One run of suite code: an initialized block, a script console that answers every wait
// with `keys` and then ends (ScriptEnded is thrown: catch it around the run), a context.
struct Session {
  explicit Session(const std::string& keys);
  SharedState block;
  std::unique_ptr<ScriptConsole> console;
  Host& host;
  Context ctx;
};

// A key script of `n` Escape keys.
std::string escapes(int n);

// Reads every person and follows every chain that hangs from it (children, marriages with
// their places, comments and addresses, comments, addresses with their comments, the five
// information chains) and both free chains, formatting names, dates and places as the
// reports do. Returns the number of records met (to keep the work from being optimised out).
long walk_database(db::Database& d);

// A small family as the tests build it: parents, a second marriage, children, places,
// comments, an address with a comment, information records and free records.
db::DatabaseBuilder seed_family();

}  // namespace tav::fuzz
