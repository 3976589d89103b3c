/*
 * Gives the fuzz targets their common ground: a private working folder, byte-exact file helpers, a
 * scripted session, a full read of an opened database and a small family to start from.
 * enter_private_folder has to run first, because write_database and the targets use bare file
 * names that resolve in the current folder. From there an input can be cut by split_parts, laid
 * down as three files by write_database_parts and, once opened, read through by walk_database. The
 * folder's path is the one piece of state kept between calls, held for removal at exit.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/database/chains.h"
#include "common/database/display.h"

namespace tav::fuzz {

namespace {

// Empty until mkdtemp has succeeded. It is constructed before the exit handler is registered, so
// it is still alive when that handler reads it.
std::string private_folder;

// Steps out of the folder before deleting it, so that the process is not standing in what it
// removes. The error_code overloads keep a failed removal from throwing during exit. std::abort
// runs no exit handlers, so a run that aborts leaves its folder behind.
void remove_private_folder() {
  if (private_folder.empty()) return;
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(private_folder, ignored);
}

// The arguments with every path made absolute (corpus folders, inputs to replay and the
// path flags), since the current folder changes before libFuzzer reads them.
void make_paths_absolute(int argc, char*** argv) {
  // Static because *argv points into these two vectors after the function has returned.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  for (int k = 0; k < argc; ++k) {
    std::string arg = (*argv)[k];
    // argv[0] must stay as it is (libFuzzer checks): minimize with an absolute path to it.
    if (k > 0 && !arg.empty() && arg[0] != '-') {
      arg = std::filesystem::absolute(arg).string();
    } else {
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
        const std::string f = flag;
        // absolute() keeps a trailing "/", which an artifact prefix needs.
        if (arg.rfind(f, 0) == 0 && arg.size() > f.size())
          arg = f + std::filesystem::absolute(arg.substr(f.size())).string();
      }
    }
    args.push_back(arg);
  }
  // Pointers are taken in a second pass, once args has stopped growing: a push_back that
  // reallocates would move the strings and leave earlier pointers dangling.
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();
}

}  // namespace

// The order matters: argument paths and the seed folder are made absolute while the caller's
// folder is still current, and the move to the private folder comes after. Does not return when
// TAV_FUZZ_SEEDS is set.
void enter_private_folder(int* argc, char*** argv, void (*write_seeds)(const std::string& dir)) {
  make_paths_absolute(*argc, argv);
  // A folder in memory when there is one: the targets rewrite their files on every input,
  // and a disk file system may push each rewrite to the disk.
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  // /dev/shm is tried only when TMPDIR is unset; a TMPDIR that is set but empty gives /tmp.
  if (tmp == nullptr && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
  std::string pattern = base + "/tav-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  private_folder = pattern;
  std::atexit(remove_private_folder);
  const char* seeds = std::getenv("TAV_FUZZ_SEEDS");
  std::string seed_dir;
  if (seeds != nullptr && *seeds != '\0') {
    seed_dir = std::filesystem::absolute(seeds).string();
    std::filesystem::create_directories(seed_dir);
  }
  std::filesystem::current_path(private_folder);
  // The suite's drives all map to this folder; nothing outside it is named by default.
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const std::string var = std::string("TAVRENNA_DRIVE_") + drive;
    setenv(var.c_str(), private_folder.c_str(), 1);
  }
  setenv("TAVRENNA_NOW", "1995-06-15 12:00:00", 1);
  for (const char* dev : {"TAVRENNA_LPT1", "TAVRENNA_LPT2", "TAVRENNA_COM1", "TAVRENNA_COM2"}) {
    setenv(dev, (private_folder + "/" + dev + ".PRN").c_str(), 1);
  }
  // Seed writers run after the folder change because they create working files under bare names.
  // The exit comes before fuzzing starts and still removes the private folder through the handler.
  if (!seed_dir.empty()) {
    if (write_seeds != nullptr) write_seeds(seed_dir);
    std::exit(0);
  }
}

// Returns between one and max_parts views into data, which must outlive them. The last part keeps
// further marks as plain bytes: with max_parts 2, "a", mark, "b", mark, "c" gives "a" and "b",
// mark, "c". Empty input gives one empty part.
std::vector<std::string_view> split_parts(const uint8_t* data, size_t size, size_t max_parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < max_parts) {
    const size_t at = rest.find(kPartMark);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + kPartMark.size());
  }
  parts.push_back(rest);
  return parts;
}

// split_parts undoes this when max_parts is at least the number of parts and the parts' own bytes
// form no earlier mark.
std::string join_parts(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out += kPartMark;
    out += parts[k];
  }
  return out;
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state too, so this one test covers both opening
  // and writing.
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    std::abort();
  }
}

void remove_file(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// A missing file reads as an empty string, so callers cannot tell it from an empty one.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_seed(const std::string& dir, const std::string& name, std::string_view bytes) {
  write_file(dir + "/" + name, bytes);
}

// The bytes take the way through the disk: the builder writes its three files by way of the host,
// and they are read back from the same host paths. The files stay there afterwards.
DatabaseFiles database_files(db::DatabaseBuilder& b) {
  Host& h = host();
  const db::DbFileNames names;
  if (!b.write(h, names).ok()) std::abort();
  DatabaseFiles f{read_file(h.host_path(names.name)), read_file(h.host_path(names.address)),
                  read_file(h.host_path(names.misc))};
  return f;
}

void write_database(const DatabaseFiles& f) {
  write_file("TAVREN.NAM", f.name);
  write_file("TAVREN.ADR", f.address);
  write_file("TAVREN.OTH", f.misc);
}

// Parts that are not there become empty files, not absent ones. With first = 1 and three parts,
// parts[1] is the name file, parts[2] the address file, and the misc file is empty.
void write_database_parts(const std::vector<std::string_view>& parts, size_t first) {
  auto part = [&](size_t i) {
    return first + i < parts.size() ? std::string(parts[first + i]) : std::string();
  };
  write_database({part(0), part(1), part(2)});
}

// ctx is built from block, *console and host, so the class must declare those before it: members
// are initialised in declaration order.
Session::Session(const std::string& keys)
    : block(initialized_block(false)),
      console(std::make_unique<ScriptConsole>(keys)),
      host(tav::host()),
      ctx{block, *console, host} {}

// Each key ends in a blank, so the result can be appended to other keys, as in "\"Y\" " +
// escapes(4).
std::string escapes(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "ESC ";
  return s;
}

namespace {

// A sum over the bytes of displayed texts, so the formatting cannot be skipped.
long weigh(std::string_view text) {
  // Summed as unsigned char, so bytes above 127 do not make the sum negative and weigh(...) % 2 is
  // 0 or 1.
  long w = 0;
  for (unsigned char c : text) w += c;
  return w;
}

// Each comment adds 1 or 2, the second unit being the parity of its text. Like the other walks
// here, the loop has no limit of its own and ends when next returns false, even on damaged chains.
long walk_comments(db::Database& d, int head) {
  long met = 0;
  db::CommentWalk walk(d, head);
  db::CommentRecord c;
  while (walk.next(&c)) met += 1 + weigh(c.comment_text()) % 2;
  return met;
}

long walk_addresses(db::Database& d, int head) {
  long met = 0;
  db::AddressWalk walk(d, head);
  db::AddressRecord a;
  while (walk.next(&a)) {
    met += 1 + weigh(a.city()) % 2 + weigh(db::format_date(a.from_year(), a.from_mmdd())) % 2;
    met += walk_comments(d, a.first_comment());
  }
  return met;
}

// Record 0 means no place. A record that cannot be read counts 0 as well, so damage here does not
// stop the walk.
long read_place(db::Database& d, int rec) {
  if (rec == 0) return 0;
  db::PlaceRecord place;
  if (!d.read_misc(rec, &place).ok()) return 0;
  return 1 + weigh(db::filled(place.first_place(), '_')) % 2 + weigh(place.second_place()) % 2;
}

long walk_person(db::Database& d, int id, const db::PersonRecord& p) {
  long met = 1;
  for (int format = 0; format <= 5; ++format)
    met += weigh(db::format_name(p, format, p.father_link(), true, id)) % 2;
  met += weigh(db::short_name(p)) % 2;
  met += weigh(db::format_date(p.BYEAR(), p.BMMDD())) % 2;
  met += weigh(db::format_date(p.DYEAR(), p.DMMDD(), '_')) % 2;
  met += weigh(db::age_text(db::age_at_death(p))) % 2;
  met += read_place(d, p.PLACEREC());
  met += db::count_children(d, id, p.FCH());

  db::ChildWalk kids(d, id, p.FCH());
  db::PersonRecord child;
  while (kids.next(&child)) met += 1 + kids.via_father();

  db::MarriageWalk marriages(d, id, p.MREC());
  db::MarriageRecord m;
  while (marriages.next(&m)) {
    db::PersonRecord spouse;
    // The zero test comes first, so no read is tried for a missing spouse. years_married gets a
    // null pointer when the spouse is absent or unreadable, never a half-filled record.
    const bool known = m.spouse_of(id) != 0 && d.read_person(m.spouse_of(id), &spouse).ok();
    const auto years = db::years_married(m, &p, known ? &spouse : nullptr);
    met += 1 + (years ? *years % 2 : 0) + m.is_divorce();
    met += read_place(d, m.place_record());
    met += walk_comments(d, m.first_comment());
    met += walk_addresses(d, m.first_address());
  }
  met += walk_comments(d, p.COMREC());
  met += walk_addresses(d, p.ADDRREC());
  for (int type = db::kFirstInfoType; type <= db::kLastInfoType; ++type) {
    db::InfoWalk infos(d, type, p.INFO(type));
    db::InfoRecord info;
    while (infos.next(&info)) {
      met += 1 + weigh(info.level()) % 2;
      met += walk_comments(d, info.first_comment());
      met += walk_addresses(d, info.first_address());
    }
  }
  return met;
}

}  // namespace

// The result mixes counts with parities, so it is a by-product of reading and not a record count.
// Without a name file it returns 0 before the free lists are looked at.
long walk_database(db::Database& d) {
  long met = 0;
  if (!d.name_available()) return 0;
  for (int id = 1; id <= d.person_count(); ++id) {
    db::PersonRecord p;
    // An unreadable person is skipped and the later IDs are still visited.
    if (!d.read_person(id, &p).ok()) continue;
    met += walk_person(d, id, p);
  }
  if (d.address_available()) {
    db::AddressHeader h;
    if (d.read_header(&h).ok()) {
      db::FreeWalk free(d, db::FreeFile::kAddress, h.FREEHEAD());
      int rec = 0;
      while (free.next(&rec)) ++met;
    }
  }
  if (d.misc_available()) {
    db::MiscHeader h;
    if (d.read_header(&h).ok()) {
      db::FreeWalk free(d, db::FreeFile::kMisc, h.FREEHEAD());
      int rec = 0;
      while (free.next(&rec)) ++met;
    }
  }
  return met;
}

// John has two marriages, with children from both, so the child and marriage walks meet
// half-siblings and a person with more than one spouse.
db::DatabaseBuilder seed_family() {
  db::DatabaseBuilder b;
  const int john = b.person("Smith", "John Henry", 'M')
                       .born(1850, 203)
                       .birth_place("Boston")
                       .died(1920, 1105)
                       .comment("John came over in 1871 and kept a shop.");
  const int mary = b.person("Jones", "Mary Ann", 'F').born(1852).died(9999);
  const int liz = b.person("Brown", "Elizabeth", 'F').born(1855, 1300);
  b.marry(john, mary).on(1872, 610).place("Liverpool").comment("Married at St Luke's.");
  b.marry(john, liz).on(1877).divorced(1890, 101).address().city("Salem", "MA", "01970");
  b.person("Smith", "William", 'M').born(1875, 401).parents(john, mary).father_link(1);
  b.person("Smith", "Sarah", 'F').born(1878).parents(john, liz).snus();
  b.person("Smith", "Thomas", 'M').born(1880, 1200).parents(john, mary);
  b.person(john).address().from(1875).lines("1 Main St").city("Boston").comment("The shop");
  b.occupation(john, "Cooper").from(1870, 101).comment("Barrels");
  // The IDs 5, 4 and 2 here are literals, not values returned by person(), so check them when
  // persons are added or reordered above.
  b.education(5, "College", "Music", "", "BA");
  b.military(4, "Private", "Served");
  b.medical(2, "Fever", "Cured");
  b.free_misc(2);
  b.free_address(1);
  b.finish();
  return b;
}

}  // namespace tav::fuzz
