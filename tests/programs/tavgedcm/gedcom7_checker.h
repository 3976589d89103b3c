// A structure checker of GEDCOM 7.0 files for the tests, made from the tables of the
// standard (its line grammar, the structure organization of chapter 3.2 with each
// substructure's place and cardinality, the enumeration sets of 3.4 and the date grammar of
// 2.4). It knows the structures the suite's export can write and their standard neighbours;
// any other standard tag in a place is reported. Substructures of extension tags are
// extension-defined and not checked; every extension tag must be declared in SCHMA.
#pragma once

#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tav::tavgedcm::test {

namespace g7check {

// What may stand after a tag. Each Rule names one of these, and the check of a structure switches
// on it. kText and kSpecial are tested alike except for CONT lines, which only kText and kName may
// have.
enum class Payload {
  kNone,        // no payload allowed
  kY,           // [Y|<NULL>]
  kText,        // any text, CONT lines allowed
  kSpecial,     // a text of one line
  kPointer,     // a pointer to a record of `arg` (or @VOID@)
  kDateValue,   // DateValue
  kDateExact,   // DateExact
  kDatePeriod,  // DatePeriod
  kTime,        // Time
  kEnum,        // one value of the set `arg` ("|" between them) or an extension tag
  kTagDef,      // an extension tag, a blank, a URI
  kName,        // PersonalName
  kInteger,
};

// Stands for "no upper limit": counts are compared with it like any other maximum, and a test file
// stays far below 1048576.
constexpr int kMany = 1 << 20;

// One row allows one tag in one place. Context and tag together are the key and must be unique:
// the lookup keeps the last match, while the count check goes through all rows and would apply
// both.
struct Rule {
  std::string context;  // the structure type of the superstructure
  std::string tag;
  // Links the rows into a tree: the type found for a structure is the context in which its
  // substructures are looked up. It differs from the tag where one tag means different things, as
  // NAME does under an individual and under a submitter. A type that is no row's context allows no
  // standard substructures.
  std::string type;  // this structure's type (the context of its own substructures)
  Payload payload;
  // Counted within one superstructure, so a minimum of 1 matters only where that superstructure is
  // present: VERS is required in GEDC, not in every file part.
  int min, max;
  // For kPointer the tag of the record pointed to, for kEnum the allowed values; otherwise empty.
  std::string arg;
};

// Builds the table. The empty context is level 0, the file itself. The order of the rows carries
// no meaning; only the helpers must be defined before their use.
inline std::vector<Rule> rules() {
  std::vector<Rule> r;
  auto add = [&](std::string context, std::string tag, std::string type, Payload p, int min,
                 int max, std::string arg = "") {
    r.push_back(Rule{context, tag, type, p, min, max, arg});
  };
  using P = Payload;
  // The dataset and the header.
  add("", "HEAD", "HEAD", P::kNone, 1, 1);
  // Exactly one of each; that HEAD comes first and TRLR last is checked separately, since a count
  // says nothing of order.
  add("", "TRLR", "TRLR", P::kNone, 1, 1);
  add("HEAD", "GEDC", "GEDC", P::kNone, 1, 1);
  add("GEDC", "VERS", "GEDC-VERS", P::kSpecial, 1, 1);
  add("HEAD", "SCHMA", "SCHMA", P::kNone, 0, 1);
  // The extension tags that the check accepts are gathered from these lines.
  add("SCHMA", "TAG", "TAG", P::kTagDef, 0, kMany);
  add("HEAD", "SOUR", "HEAD-SOUR", P::kSpecial, 0, 1);
  add("HEAD-SOUR", "VERS", "VERS", P::kSpecial, 0, 1);
  add("HEAD-SOUR", "NAME", "NAME", P::kText, 0, 1);
  add("HEAD-SOUR", "CORP", "CORP", P::kText, 0, 1);
  add("HEAD", "DEST", "DEST", P::kSpecial, 0, 1);
  add("HEAD", "DATE", "HEAD-DATE", P::kDateExact, 0, 1);
  add("HEAD-DATE", "TIME", "TIME", P::kTime, 0, 1);
  add("HEAD", "SUBM", "SUBM", P::kPointer, 0, 1, "SUBM");
  add("HEAD", "COPR", "COPR", P::kText, 0, 1);
  add("HEAD", "LANG", "HEAD-LANG", P::kSpecial, 0, 1);
  // NOTE_STRUCTURE, wherever a rule below names "NOTE" for a context.
  auto notes = [&](const std::string& context, int max) {
    add(context, "NOTE", "NOTE", P::kText, 0, max);
    // The argument is the tag of the record, not its type "record-SNOTE", because pointers are
    // resolved by tag.
    add(context, "SNOTE", "SNOTE", P::kPointer, 0, max, "SNOTE");
  };
  notes("HEAD", 1);
  add("NOTE", "MIME", "MIME", P::kSpecial, 0, 1);
  add("NOTE", "LANG", "LANG", P::kSpecial, 0, 1);
  add("NOTE", "TRAN", "NOTE-TRAN", P::kText, 0, kMany);
  // ADDRESS_STRUCTURE.
  auto address = [&](const std::string& context) { add(context, "ADDR", "ADDR", P::kText, 0, 1); };
  // Added once under the type ADDR, which every address shares wherever it stands.
  for (const char* part : {"ADR1", "ADR2", "ADR3", "CITY", "STAE", "POST", "CTRY"}) {
    add("ADDR", part, part, P::kSpecial, 0, 1);
  }
  // SOURCE_CITATION.
  auto citations = [&](const std::string& context) {
    // A citation has the type SOUR, while the record has "record-SOUR" and the header's line
    // "HEAD-SOUR"; the three share a tag but allow different substructures.
    add(context, "SOUR", "SOUR", P::kPointer, 0, kMany, "SOUR");
  };
  add("SOUR", "PAGE", "PAGE", P::kText, 0, 1);
  add("SOUR", "QUAY", "QUAY", P::kEnum, 0, 1, "0|1|2|3");
  notes("SOUR", kMany);
  // Records.
  add("", "INDI", "record-INDI", P::kNone, 0, kMany);
  add("", "FAM", "record-FAM", P::kNone, 0, kMany);
  add("", "SUBM", "record-SUBM", P::kNone, 0, kMany);
  add("", "SOUR", "record-SOUR", P::kNone, 0, kMany);
  add("", "SNOTE", "record-SNOTE", P::kText, 0, kMany);
  // The one substructure a submitter record cannot do without.
  add("record-SUBM", "NAME", "NAME", P::kText, 1, 1);
  address("record-SUBM");
  add("record-SUBM", "PHON", "PHON", P::kSpecial, 0, kMany);
  add("record-SUBM", "EMAIL", "EMAIL", P::kSpecial, 0, kMany);
  notes("record-SUBM", kMany);
  add("record-SOUR", "TITL", "TITL", P::kText, 0, 1);
  add("record-SOUR", "AUTH", "AUTH", P::kText, 0, 1);
  notes("record-SOUR", kMany);
  // EVENT_DETAIL and what the events and attributes add to it.
  auto event_detail = [&](const std::string& context, bool individual) {
    add(context, "TYPE", "TYPE", P::kText, 0, 1);
    add(context, "DATE", "DATE", P::kDateValue, 0, 1);
    add(context, "PLAC", "PLAC", P::kText, 0, 1);
    address(context);
    add(context, "PHON", "PHON", P::kSpecial, 0, kMany);
    add(context, "EMAIL", "EMAIL", P::kSpecial, 0, kMany);
    add(context, "AGNC", "AGNC", P::kText, 0, 1);
    add(context, "RELI", "RELI", P::kText, 0, 1);
    add(context, "CAUS", "CAUS", P::kText, 0, 1);
    notes(context, kMany);
    citations(context);
    if (individual) add(context, "AGE", "AGE", P::kSpecial, 0, 1);
  };
  // The rows below DATE and PLAC stand outside event_detail because all events share these types.
  // Inside it they would be added once for each event, and one surplus TIME would be reported as
  // many times.
  add("DATE", "TIME", "TIME", P::kTime, 0, 1);
  add("DATE", "PHRASE", "PHRASE", P::kText, 0, 1);
  add("PLAC", "FORM", "PLAC-FORM", P::kText, 0, 1);
  notes("PLAC", kMany);
  // The individual record.
  add("record-INDI", "NAME", "INDI-NAME", P::kName, 0, kMany);
  for (const char* piece : {"NPFX", "GIVN", "NICK", "SPFX", "SURN", "NSFX"}) {
    add("INDI-NAME", piece, piece, P::kText, 0, kMany);
  }
  notes("INDI-NAME", kMany);
  add("record-INDI", "SEX", "SEX", P::kEnum, 0, 1, "M|F|X|U");
  // Here the tag also serves as the type, so the details are added under the tag itself.
  for (const char* e : {"BIRT", "CHR", "DEAT", "BURI", "BAPM", "ADOP"}) {
    add("record-INDI", e, e, P::kY, 0, kMany);
    event_detail(e, true);
  }
  for (const char* a : {"RESI", "EDUC", "OCCU", "RELI", "TITL", "NATI", "DSCR"}) {
    // The prefix keeps the attribute apart from the plain detail: RELI as an attribute has a date
    // and a place, while RELI inside an event has the type RELI and no substructures.
    const std::string type = std::string("INDI-") + a;
    add("record-INDI", a, type, P::kText, 0, kMany);
    event_detail(type, true);
  }
  add("ADOP", "FAMC", "ADOP-FAMC", P::kPointer, 0, 1, "FAM");
  // ADOP below the family pointer gets a type of its own; with the type ADOP it would be treated
  // as the event and allow all event details.
  add("ADOP-FAMC", "ADOP", "FAMC-ADOP", P::kEnum, 0, 1, "HUSB|WIFE|BOTH");
  add("record-INDI", "FAMC", "INDI-FAMC", P::kPointer, 0, kMany, "FAM");
  add("INDI-FAMC", "PEDI", "PEDI", P::kEnum, 0, 1, "ADOPTED|BIRTH|FOSTER|SEALING|OTHER");
  add("INDI-FAMC", "STAT", "FAMC-STAT", P::kEnum, 0, 1, "CHALLENGED|DISPROVEN|PROVEN");
  notes("INDI-FAMC", kMany);
  add("record-INDI", "FAMS", "FAMS", P::kPointer, 0, kMany, "FAM");
  notes("FAMS", kMany);
  add("record-INDI", "REFN", "REFN", P::kSpecial, 0, kMany);
  // Both individuals and families use the type REFN, so one row serves both.
  add("REFN", "TYPE", "TYPE", P::kText, 0, 1);
  add("record-INDI", "UID", "UID", P::kSpecial, 0, kMany);
  notes("record-INDI", kMany);
  citations("record-INDI");
  // The family record.
  for (const char* p : {"HUSB", "WIFE"}) {
    add("record-FAM", p, std::string("FAM-") + p, P::kPointer, 0, 1, "INDI");
  }
  add("record-FAM", "CHIL", "CHIL", P::kPointer, 0, kMany, "INDI");
  for (const char* e : {"MARR", "DIV", "ENGA", "ANUL", "DIVF"}) {
    add("record-FAM", e, e, P::kY, 0, kMany);
    event_detail(e, false);
  }
  add("record-FAM", "RESI", "FAM-RESI", P::kText, 0, kMany);
  event_detail("FAM-RESI", false);
  add("record-FAM", "REFN", "REFN", P::kSpecial, 0, kMany);
  notes("record-FAM", kMany);
  citations("record-FAM");
  return r;
}

// One line of the file with its CONT lines joined to it. Children are kept as indexes into the
// node list, because the list moves its elements as it grows and pointers would dangle.
struct Node {
  int line = 0;
  int level = 0;
  std::string xref, tag, payload;
  // True when the whole value has the form of a cross-reference, @VOID@ included.
  bool pointer = false;
  bool cont = false;  // the payload had CONT lines
  std::string type;   // the structure type found for it ("" for extension structures)
  std::vector<size_t> children;
};

inline const std::regex& ext_re() {
  static const std::regex re("_[A-Z0-9_]+");
  return re;
}

inline const std::regex& tag_re() {
  // Lower-case letters pass the line grammar but not this, so such a line is reported for its tag
  // and still takes its place in the structure.
  static const std::regex re("[A-Z][A-Z0-9_]*|_[A-Z0-9_]+");
  return re;
}

// DateValue, DateExact, DatePeriod and Time of chapter 2 (Gregorian and Julian months, the
// calendars' names; extension calendars, months and epochs as extension tags).
// The three date grammars as regular expressions (made once).
inline const std::regex& date_re(int form) {
  const std::string month =
      "(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC|[A-Z]{3,4}|_[A-Z0-9_]+)";
  // The day stands inside the optional month group, so a day needs a month: "3 FEB 1850", "FEB
  // 1850" and "1850" match, "3 1850" does not. Calendar and epoch are optional too.
  const std::string date = "((GREGORIAN|JULIAN|FRENCH_R|HEBREW|_[A-Z0-9_]+) )?(([0-9]+ )?" + month +
                           " )?[0-9]+( (BCE|_[A-Z0-9_]+))?";
  const std::string per = "(TO " + date + "|FROM " + date + "( TO " + date + ")?)";
  const std::string range = "(BET " + date + " AND " + date + "|AFT " + date + "|BEF " + date + ")";
  const std::string approx = "((ABT|CAL|EST) " + date + ")";
  // The whole value is optional, so an empty date passes here and as a period, but not as an exact
  // date.
  static const std::regex value("(" + date + "|" + per + "|" + range + "|" + approx + ")?");
  static const std::regex exact("[0-9]+ (JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC) [0-9]+");
  static const std::regex period("(" + per + ")?");
  return form == 0 ? value : (form == 1 ? exact : period);
}

inline bool date_value(std::string_view s, bool exact = false, bool period = false) {
  // The grammar comes first; the day numbers below are looked at only in a value that has the
  // right form.
  if (!std::regex_match(std::string(s), date_re(exact ? 1 : (period ? 2 : 0)))) return false;
  // Days of the Gregorian months (the largest each month has).
  static const std::map<std::string, int> days = {
      {"JAN", 31}, {"FEB", 29}, {"MAR", 31}, {"APR", 30}, {"MAY", 31}, {"JUN", 30},
      {"JUL", 31}, {"AUG", 31}, {"SEP", 30}, {"OCT", 31}, {"NOV", 30}, {"DEC", 31}};
  static const std::regex day_month("(^| )([0-9]+) ([A-Z]{3}) ");
  std::string rest(s);
  // Each round goes on behind the last match, so both ends of a range are checked. In "BET 1 JAN
  // 1850 AND 31 FEB 1850" the matches are "1 JAN", "1850 AND" and "31 FEB"; AND is no month in the
  // table and is passed over, and 31 is above 29, so the value fails.
  for (std::smatch m; std::regex_search(rest, m, day_month); rest = m.suffix()) {
    const auto it = days.find(m[3]);
    const int d = std::stoi(m[2]);
    // Months not in the table, such as those of other calendars, have no limit here. 29 February
    // passes in every year.
    if (it != days.end() && (d < 1 || d > it->second)) return false;
  }
  return true;
}

inline bool time_value(std::string_view s) {
  // Hours run from 0 to 23 with one or two digits, so "9:05" passes and "24:00" does not. Seconds,
  // their fraction and the Z may be missing.
  static const std::regex re("([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9](\\.[0-9]+)?)?Z?");
  return std::regex_match(std::string(s), re);
}

}  // namespace g7check

// The findings of the check of a whole file (empty: valid).
inline std::vector<std::string> check_gedcom7(const std::string& text) {
  using namespace g7check;
  // The work goes in steps that build on one another: lines become nodes, then records and
  // declared tags are collected, then the table is applied from the top down, and last the family
  // links are compared.
  std::vector<std::string> out;
  auto fault = [&](int line, const std::string& what) {
    // Stops collecting at 50, so a badly broken file gives a readable list; an empty result still
    // means that nothing was found.
    if (out.size() < 50) out.push_back("line " + std::to_string(line) + ": " + what);
  };
  // Lines and their grammar.
  std::vector<Node> nodes;
  // Entry k is the node most recently opened at level k, so the last entry is the deepest
  // structure still open.
  std::vector<size_t> open;  // the structure at each level
  std::vector<size_t> roots;
  std::string body = text;
  // The byte order mark is optional and must go before the first line meets the line grammar.
  if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) body.erase(0, 3);
  // Group 1 is the level, 3 the cross-reference, 4 the tag, 5 the blank with the value and 6 the
  // value alone. A level with a leading zero, such as 01, does not match.
  static const std::regex line_re("(0|[1-9][0-9]*)( (@[A-Z0-9_]+@))? ([A-Za-z0-9_]+)( (.*))?");
  size_t pos = 0;
  int n = 0;
  while (pos < body.size()) {
    size_t end = body.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = body.size();
    const std::string l = body.substr(pos, end - pos);
    pos = end;
    // Takes CR, LF or CR LF as one line end. Two LF in a row leave an empty line between them,
    // which is then reported as not a line.
    if (pos < body.size() && body[pos] == '\r') ++pos;
    if (pos < body.size() && body[pos] == '\n') ++pos;
    ++n;
    std::smatch m;
    if (!std::regex_match(l, m, line_re)) {
      fault(n, "not a line: \"" + l + "\"");
      // The open structures stay as they were, so the next good line still finds its
      // superstructure.
      continue;
    }
    const int level = std::stoi(m[1]);
    const std::string tag = m[4], value = m[5].matched ? std::string(m[6]) : std::string();
    if (!std::regex_match(tag, tag_re())) fault(n, "not a tag: " + tag);
    // Group 5 tells a tag followed by a blank alone from a tag with nothing after it; the value is
    // empty in both.
    if (m[5].matched && value.empty()) fault(n, "a blank without a line value");
    if (m[3].matched && m[3] == "@VOID@") fault(n, "@VOID@ as a cross-reference");
    // With one structure open at level 0, level 1 may follow but level 2 may not. Passing this
    // test also means that a line below level 0 has a superstructure.
    if (level > static_cast<int>(open.size())) {
      fault(n, "level " + std::to_string(level) + " skips a level");
      continue;
    }
    // Closes everything at this level and deeper, leaving the superstructure as the last entry.
    open.resize(level);
    if (tag == "CONT") {
      if (level == 0 || m[3].matched) {
        fault(n, "CONT out of place");
        continue;
      }
      Node& owner = nodes[open.back()];
      if (owner.pointer) fault(n, "CONT of a pointer");
      // A CONT line makes no node of its own: its text joins the payload after a newline, and an
      // empty one adds just the newline.
      owner.payload += "\n" + value;
      owner.cont = true;
      open.push_back(open.back());  // nothing may stand below a CONT
      continue;
    }
    if (tag == "CONC") fault(n, "CONC is not GEDCOM 7");
    Node node;
    node.line = n;
    node.level = level;
    node.xref = m[3].matched ? std::string(m[3]) : std::string();
    node.tag = tag;
    static const std::regex pointer_re("@[A-Z0-9_]+@");
    node.pointer = std::regex_match(value, pointer_re);
    node.payload = value;
    if (!node.pointer && !value.empty() && value[0] == '@' && value.compare(0, 2, "@@") != 0) {
      fault(n, "a value beginning with a single @: " + value);
    }
    // A doubled @ at the start stands for a single one, so "@@home" is kept as "@home". It comes
    // after the test for a single @, which would otherwise object to the result.
    if (!node.pointer && value.compare(0, 2, "@@") == 0) node.payload.erase(0, 1);
    if (level > 0 && !node.xref.empty()) fault(n, "a cross-reference below level 0");
    nodes.push_back(node);
    const size_t id = nodes.size() - 1;
    if (level == 0) {
      roots.push_back(id);
    } else {
      nodes[open.back()].children.push_back(id);
    }
    open.push_back(id);
  }
  // An empty file has no roots and is reported here and on the next check, before front() or
  // back() could be used on an empty list.
  if (roots.empty() || nodes[roots.front()].tag != "HEAD")
    fault(1, "the file must begin with HEAD");
  if (roots.empty() || nodes[roots.back()].tag != "TRLR") fault(n, "the file must end with TRLR");
  // Cross-references, their record types and the declared extension tags.
  std::map<std::string, std::string> records;
  std::set<std::string> declared;
  // This must be finished before the table is applied, because pointers may name records further
  // down, as the header's SUBM does.
  for (size_t r : roots) {
    const Node& node = nodes[r];
    // emplace keeps the first definition, so after a double one pointers are still judged by the
    // first record's tag.
    if (!node.xref.empty() && !records.emplace(node.xref, node.tag).second) {
      fault(node.line, "cross-reference " + node.xref + " defined twice");
    }
    if (node.tag == "HEAD") {
      for (size_t c : node.children) {
        if (nodes[c].tag != "SCHMA") continue;
        for (size_t t : nodes[c].children)
          declared.insert(nodes[t].payload.substr(0, nodes[t].payload.find(' ')));
      }
    }
  }
  // Places, cardinality and payloads, from the records down.
  const std::vector<Rule> table = rules();
  std::map<std::string, std::set<std::string>> links;  // "FAM@F1@ HUSB@I1@" style pairs
  // Checks the structures in kids, which all stand in one context, then their number. The function
  // receives itself as self because a lambda cannot call itself by name; owner_line is where
  // missing structures are reported.
  auto check_children = [&](auto&& self, const std::string& context,
                            const std::vector<size_t>& kids, int owner_line) -> void {
    std::map<std::string, int> counts;
    for (size_t c : kids) {
      Node& node = nodes[c];
      if (node.tag[0] == '_') {
        if (!declared.count(node.tag))
          fault(node.line, "extension tag " + node.tag + " not in SCHMA");
        // Left before counting and descending, so an extension structure touches no limit and
        // nothing below it is looked at.
        continue;
      }
      const Rule* rule = nullptr;
      for (const Rule& r : table) {
        if (r.context == context && r.tag == node.tag) rule = &r;
      }
      if (rule == nullptr) {
        fault(node.line, node.tag + " is not allowed " +
                             (context.empty() ? std::string("as a record") : "in " + context));
        // Without a rule there is no type for the substructures, so the branch ends here with one
        // finding instead of one for each line below.
        continue;
      }
      ++counts[node.tag];
      node.type = rule->type;
      const std::string& v = node.payload;
      auto bad = [&](const std::string& why) {
        fault(node.line, node.tag + ": " + why + ": \"" + v + "\"");
      };
      const bool multi_line_ok = rule->payload == Payload::kText || rule->payload == Payload::kName;
      if (node.cont && !multi_line_ok) bad("no CONT allowed");
      switch (rule->payload) {
        case Payload::kNone:
          if (!v.empty()) bad("no payload allowed");
          break;
        case Payload::kY:
          if (!v.empty() && v != "Y") bad("only Y or nothing");
          break;
        case Payload::kText:
        case Payload::kSpecial:
        case Payload::kInteger:
          if (node.pointer) bad("a pointer where text belongs");
          if (rule->payload == Payload::kInteger &&
              (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)) {
            bad("not an integer");
          }
          break;
        case Payload::kName:
          // Either no slash or a pair around the surname: "Ann /Smith/" passes, one slash is odd,
          // and four are even but too many.
          if (std::count(v.begin(), v.end(), '/') % 2 != 0 ||
              std::count(v.begin(), v.end(), '/') > 2) {
            bad("not a personal name");
          }
          break;
        case Payload::kPointer: {
          if (!node.pointer) {
            bad("not a pointer");
            break;
          }
          // @VOID@ points to nothing on purpose, so no record is looked for.
          if (v == "@VOID@") break;
          const auto it = records.find(v);
          // The target must exist and be of the right kind: a HUSB that points to a family fails
          // like one that points nowhere.
          if (it == records.end() || it->second != rule->arg) {
            bad("points to no " + rule->arg + " record");
          }
          break;
        }
        case Payload::kDateValue:
          if (!date_value(v)) bad("not a DateValue");
          break;
        case Payload::kDateExact:
          if (!date_value(v, true)) bad("not a DateExact");
          break;
        case Payload::kDatePeriod:
          if (!date_value(v, false, true)) bad("not a DatePeriod");
          break;
        case Payload::kTime:
          if (!time_value(v)) bad("not a Time");
          break;
        case Payload::kEnum: {
          // The bars at both ends let the first and last values be found like the others: F is
          // sought as "|F|" in "|M|F|X|U|". An empty value becomes "||" and is not found.
          const std::string set = "|" + rule->arg + "|";
          if (set.find("|" + v + "|") == std::string::npos && !std::regex_match(v, ext_re())) {
            bad("not in the set " + rule->arg);
          }
          break;
        }
        case Payload::kTagDef:
          // Asks for a blank and for an extension tag before it; what follows the blank is not
          // examined.
          if (v.find(' ') == std::string::npos ||
              !std::regex_match(v.substr(0, v.find(' ')), ext_re())) {
            bad("not a tag definition");
          }
          break;
      }
      // Goes down with the type just found as the new context, even after a payload finding, so
      // the substructures are still checked.
      self(self, rule->type, node.children, node.line);
    }
    // Runs over the rows rather than the structures found, because a missing structure shows only
    // as a row without a count.
    for (const Rule& r : table) {
      if (r.context != context) continue;
      const int k = counts.count(r.tag) ? counts[r.tag] : 0;
      if (k < r.min)
        fault(owner_line, r.tag + " missing in " + (context.empty() ? "the file" : context));
      if (k > r.max)
        fault(owner_line, r.tag + " more than " + std::to_string(r.max) + " times in " +
                              (context.empty() ? "the file" : context));
    }
  };
  check_children(check_children, "", roots, 1);
  // The links between individuals and families run both ways.
  std::set<std::string> from_fam, from_indi;
  for (size_t r : roots) {
    const Node& rec = nodes[r];
    for (size_t c : rec.children) {
      const Node& l = nodes[c];
      // A void pointer has no record that could point back.
      if (!l.pointer || l.payload == "@VOID@") continue;
      if (rec.tag == "FAM" && (l.tag == "HUSB" || l.tag == "WIFE"))
        from_fam.insert(l.payload + " FAMS " + rec.xref);
      // Both sides are written in the same form, individual, tag, family: CHIL @I2@ in family @F1@
      // gives "@I2@ FAMC @F1@", just as FAMC @F1@ does in @I2@. HUSB and WIFE both answer to FAMS.
      if (rec.tag == "FAM" && l.tag == "CHIL") from_fam.insert(l.payload + " FAMC " + rec.xref);
      if (rec.tag == "INDI" && (l.tag == "FAMS" || l.tag == "FAMC"))
        from_indi.insert(rec.xref + " " + l.tag + " " + l.payload);
    }
  }
  for (const std::string& link : from_fam) {
    if (!from_indi.count(link)) fault(0, "the family's link has no counterpart: " + link);
  }
  for (const std::string& link : from_indi) {
    if (!from_fam.count(link)) fault(0, "the individual's link has no counterpart: " + link);
  }
  return out;
}

}  // namespace tav::tavgedcm::test
