// The finish of an import: while the file was read, the families' next-marriage fields, the
// persons' MREC and (PAF 2.0) the older-sibling links held the file's own numbers, and each
// marriage's address field (bytes 8-9) held its first (PAF 2.0: youngest) child. Pass 1
// links each family's children (PAF 2.0) and turns next-marriage numbers into REC#s; pass 2
// chains every new person's marriages, reversed, and joins the children of all of them into
// one child chain; the clean-up gives the marriages their address field back (their
// residences, or 0). Only records made by this import are written; every walk is bounded.
#include <algorithm>
#include <string>
#include <vector>

#include "programs/tavgedcm/import_job.h"

namespace tav::tavgedcm {
namespace {

constexpr int kMaxChildren = 150;
constexpr int kMaxMarriages = 50;

struct Resolver {
  ImportState& st;
  bool ended = false;            // Escape: the passes end, the clean-up follows
  std::vector<int> person_recs;  // chain_person's marriages of one person
  // The person pass 2 is chaining, and whether a write reached his or her record since it
  // was read (as a child of his or her own families): only then is it read again.
  int chaining = 0;
  bool chaining_written = false;

  db::Database& db() { return st.db; }
  bool is_new_person(int id) const { return id >= st.first_new_person && id <= st.person_count; }
  int family_rec(int n) const {
    return n > 0 && n < static_cast<int>(st.family_map.size()) ? st.family_map[n] : 0;
  }
  int person_of(int n) const {
    return n > 0 && n < static_cast<int>(st.id_map.size()) ? st.id_map[n] : 0;
  }

  // A failed step: shown with its number; a waiting Escape ends the resolution.
  bool failed(const Status& s, int step, int rec) {
    if (s.ok()) return false;
    st.ui.status("ERROR While Resolving Pointers...ERRCODE=" + free_number(s.number()) +
                 "; ERL=" + free_number(step) + " MRID=" + free_number(rec));
    if (st.ui.stop_requested([] { return std::string(); })) ended = true;
    return true;
  }

  // A loop message and a key: false (stop now) for Escape.
  bool loop_message(const std::string& text) {
    const Key k = st.ui.message_and_key(text);
    if (k.is_char(keys::kEscape)) return false;
    st.ui.status("Continuing");
    return true;
  }

  // PAF 2.0: the children of family record r from the youngest, following the older-sibling
  // numbers; each child is placed once (a cycle or a child of two families stops the walk).
  void link_paf20_children(db::MarriageRecord& m, std::vector<bool>& placed) {
    const int h = m.spouse1(), w = m.spouse2();
    int p = 0;
    int c = m.first_address();
    for (int steps = 0; c != 0 && steps <= st.person_count; ++steps) {
      if (!is_new_person(c) || placed[c - st.first_new_person]) break;
      db::PersonRecord child;
      if (failed(db().read_person(c, &child), 3, m.RNO()) || ended) break;
      placed[c - st.first_new_person] = true;
      const int next = person_of(child.FSIB());
      child.set_FID(h);
      child.set_MID(w);
      child.set_FSIB(h != 0 ? p : 0);
      child.set_MSIB(w != 0 ? p : 0);
      if (failed(db().write_person(c, child), 4, m.RNO())) break;
      p = c;
      c = next;
    }
    m.set_first_address(p);
  }

  void pass1() {
    st.ui.status("Updating Family Record Pointers");
    std::vector<bool> placed(static_cast<size_t>(st.person_count - st.first_new_person + 1));
    const int families = static_cast<int>(st.family_map.size()) - 1;
    for (int k = 1; k <= families && !ended; ++k) {
      const int r = st.family_map[k];
      if (r == 0) continue;
      db::MarriageRecord m;
      if (failed(db().read_misc(r, &m), 1, r)) continue;
      if (st.ui.stop_requested([&] {
            return "Processing Family Record #" + std::to_string(k) + " (MRN=" + free_number(r) +
                   " )";
          })) {
        ended = true;
        break;
      }
      if (st.options.dialect == Dialect::kPaf20) link_paf20_children(m, placed);
      // A next-marriage field of a partner the family does not name leads nowhere.
      m.set_spouse1_next(m.spouse1() != 0 ? family_rec(m.spouse1_next()) : 0);
      m.set_spouse2_next(m.spouse2() != 0 ? family_rec(m.spouse2_next()) : 0);
      (void)failed(db().write_misc(r, m), 5, r);
    }
    if (st.options.dialect == Dialect::kPaf20) clear_unplaced_siblings(placed);
  }

  // PAF 2.0: a person no family reached still holds the file's older-sibling number.
  void clear_unplaced_siblings(const std::vector<bool>& placed) {
    for (int i = st.first_new_person; i <= st.person_count; ++i) {
      if (placed[i - st.first_new_person]) continue;
      db::PersonRecord p;
      if (!db().read_person(i, &p).ok() || p.FSIB() == 0) continue;
      p.set_FSIB(0);
      (void)failed(db().write_person(i, p), 15, 0);
    }
  }

  // Families that FAMS lines made but whose family record was never read (the reading was
  // stopped) become marriage records of the person who listed them.
  void complete_templates() {
    // A family whose record was read is a marriage record already (unless a write failed).
    const bool writes_held = st.error.ok();
    for (size_t k = 1; k < st.family_map.size(); ++k) {
      const int r = st.family_map[k];
      if (r == 0 || (writes_held && st.family_read[k] != 0)) continue;
      db::MarriageRecord m;
      if (!db().read_misc(r, &m).ok() || m.RTYPE() == db::kMarriageType) continue;
      db::MarriageRecord made(ImportState::misc_template().bytes());
      made.set_RTYPE(db::kMarriageType);
      made.set_RNO(r);
      made.set_SRTYPE(db::kPersonType);
      made.set_relationship(db::kMarriedText);
      made.set_end_reason("");
      db::PersonRecord p;
      const int lister = st.listed_by[k];
      if (lister != 0 && db().read_person(lister, &p).ok()) {
        (p.SEX() == 'M' ? (void)made.set_spouse1(lister) : (void)made.set_spouse2(lister));
      }
      made.set_spouse1_next(m.spouse1_next());
      made.set_spouse2_next(m.spouse2_next());
      (void)failed(db().write_misc(r, made), 16, r);
    }
  }

  // 1 (father) or 2 (mother): the side of person id in the first of its families that names
  // it as partner and has children; 0 when none does.
  int parent_side(int id) const {
    const int k = st.new_person_index(id);
    int side = 0;
    if (k < 0) return 0;
    st.families_of.any_of(k, [&](int n) {
      db::MarriageRecord m;
      const int r = family_rec(n);
      if (r == 0 || st.from_lister[n] != 0 || !st.db.read_misc(r, &m).ok() ||
          m.first_address() == 0) {
        return false;
      }
      side = m.spouse1() == id ? 1 : m.spouse2() == id ? 2 : 0;
      return side != 0;
    });
    return side;
  }

  // A family that names no partner took the person who listed it, on the side of his or her
  // sex. Where the families naming that person make him or her the parent of their children
  // on the other side, this family's children move to that side too: a parent's child chain
  // keeps to one side (pass 2).
  void place_listers() {
    for (size_t k = 1; k < st.family_map.size(); ++k) {
      const int r = st.family_map[k];
      db::MarriageRecord m;
      if (r == 0 || st.from_lister[k] == 0 || failed(db().read_misc(r, &m), 17, r)) continue;
      const bool husband = m.spouse1() != 0;
      const int lister = husband ? m.spouse1() : m.spouse2();
      const int side = m.first_address() != 0 ? parent_side(lister) : 0;
      if (side == 0 || side == (husband ? 1 : 2)) continue;
      const int next = husband ? m.spouse1_next() : m.spouse2_next();
      m.set_spouse1(husband ? 0 : lister);
      m.set_spouse2(husband ? lister : 0);
      m.set_spouse1_next(husband ? 0 : next);
      m.set_spouse2_next(husband ? next : 0);
      // PAF 2.0 children are linked in pass 1, from the partners the record names by then.
      if (st.options.dialect != Dialect::kPaf20) {
        for (int c = m.first_address(), steps = 0;
             c != 0 && is_new_person(c) && steps <= st.person_count; ++steps) {
          db::PersonRecord child;
          if (failed(db().read_person(c, &child), 18, r)) break;
          const int fid = child.FID(), fsib = child.FSIB();
          const int following = husband ? fsib : child.MSIB();
          child.set_FID(child.MID());
          child.set_FSIB(child.MSIB());
          child.set_MID(fid);
          child.set_MSIB(fsib);
          if (failed(db().write_person(c, child), 18, r)) break;
          c = following;
        }
      }
      (void)failed(db().write_misc(r, m), 17, r);
    }
  }

  // A child's record written in pass 2.
  Status write_child(int id, const db::PersonRecord& child) {
    if (id == chaining) chaining_written = true;
    return db().write_person(id, child);
  }

  // A partner leaves family f (pass 2): the children lose that parent and the marriage keeps
  // its other partner only.
  void leave_family(int f, db::MarriageRecord& m, bool husband) {
    for (int c = m.first_address(), steps = 0;
         c != 0 && is_new_person(c) && steps <= st.person_count; ++steps) {
      db::PersonRecord child;
      if (failed(db().read_person(c, &child), 10, f)) break;
      const int following = husband ? child.FSIB() : child.MSIB();
      if (husband) {
        child.set_FID(0);
        child.set_FSIB(0);
      } else {
        child.set_MID(0);
        child.set_MSIB(0);
      }
      if (failed(write_child(c, child), 9, f)) break;
      c = following;
    }
    if (husband) {
      m.set_spouse1(0);
      m.set_spouse1_next(0);
    } else {
      m.set_spouse2(0);
      m.set_spouse2_next(0);
    }
    (void)failed(db().write_misc(f, m), 11, f);
  }

  // The marriage records of person i in the order the file gives them: the families its
  // FAMS lines listed, or (PAF 2.0) the family its FAMI line names and the other families
  // its OTHE lines lead to, then any family that names i as partner and was not reached.
  // (Into `recs`, which one person after another reuses.)
  void families_in_order(int i, const db::PersonRecord& p, std::vector<int>& recs) {
    recs.clear();
    const int k = st.new_person_index(i);
    if (st.options.dialect == Dialect::kPaf20 || k < 0 || st.families_of.empty(k)) {
      for (int f = family_rec(p.MREC()); f > 0 && recs.size() <= kMaxMarriages + 1;) {
        // A family met again closes a cycle of other-family numbers: the chain ends there.
        if (std::find(recs.begin(), recs.end(), f) != recs.end()) break;
        db::MarriageRecord m;
        if (failed(db().read_misc(f, &m), 7, f)) break;
        recs.push_back(f);
        if (m.spouse1() == i) {
          f = m.spouse1_next();
        } else if (m.spouse2() == i) {
          f = m.spouse2_next();
        } else {
          break;
        }
      }
    }
    if (k >= 0) {
      st.families_of.any_of(k, [&](int n) {
        const int rec = family_rec(n);
        if (rec > 0 && std::find(recs.begin(), recs.end(), rec) == recs.end()) recs.push_back(rec);
        return false;
      });
    }
  }

  // Pass 2 for one person; false when the pass must end (Escape at a loop message).
  bool chain_person(int i) {
    db::PersonRecord p;
    if (failed(db().read_person(i, &p), 6, 0)) return !ended;
    chaining = i;
    chaining_written = false;
    std::vector<int>& recs = person_recs;
    families_in_order(i, p, recs);
    if (recs.empty()) {
      // A family number the file never supplied leads nowhere.
      if (p.MREC() != 0) {
        p.set_MREC(0);
        (void)failed(db().write_person(i, p), 6, 0);
      }
      return true;
    }
    int last = 0, previous = 0, first = p.FCH(), marriages = 0;
    for (int f : recs) {
      db::MarriageRecord m;
      if (failed(db().read_misc(f, &m), 7, f)) continue;
      const bool husband = m.spouse1() == i;
      if (!husband && m.spouse2() != i) continue;  // not a partner of this family after all
      int c = m.first_address();
      if (c != 0) {
        db::PersonRecord l;
        const bool join = last != 0 && !failed(db().read_person(last, &l), 8, f);
        // A person who is the father of some children and the mother of others (the roles
        // the families give) has a chain that changes sides. Coming from the other side,
        // the link leads into this family's children, which the pointer validation finds
        // on the other partner's chain already when that partner's ID is lower: it would
        // take the link for a loop and cut it. The person leaves such a family instead.
        const int other = husband ? m.spouse2() : m.spouse1();
        if (join && (l.FID() == i) != husband && other != 0 && other < i) {
          leave_family(f, m, husband);
          if (!loop_message("Loop Detected While Processing Children of ID #" + free_number(i) +
                            "...")) {
            return false;
          }
          continue;
        }
        if (first == 0) first = c;
        if (join) {
          (l.FID() == i ? (void)l.set_FSIB(c) : (void)l.set_MSIB(c));
          (void)failed(write_child(last, l), 9, f);
        }
        for (int n = 0; c != 0;) {
          db::PersonRecord child;
          if (!is_new_person(c) || failed(db().read_person(c, &child), 10, f)) break;
          last = c;
          c = husband ? child.FSIB() : child.MSIB();
          if (++n > kMaxChildren) {
            c = 0;
            if (!loop_message("Loop Detected While Processing Children of ID #" + free_number(i) +
                              "...")) {
              return false;
            }
          }
        }
      }
      if (husband) {
        m.set_spouse1_next(previous);
      } else {
        m.set_spouse2_next(previous);
      }
      (void)failed(db().write_misc(f, m), 11, f);
      previous = f;
      if (++marriages > kMaxMarriages) {
        if (!loop_message("Loop Detected While Processing Marriages of ID #" + free_number(i) +
                          "...")) {
          return false;
        }
        break;
      }
    }
    if (chaining_written && failed(db().read_person(i, &p), 12, 0)) return !ended;
    p.set_MREC(previous);
    p.set_FCH(first);
    (void)failed(db().write_person(i, p), 13, 0);
    return !ended;
  }

  void pass2() {
    st.ui.status("Updating Other Family & Sibling Pointers");
    for (int i = st.first_new_person; i <= st.person_count && !ended; ++i) {
      if (st.ui.stop_requested([&] { return "Processing ID =" + free_number(i); })) break;
      if (!chain_person(i)) break;
    }
  }

  void clean_up() {
    st.ui.status("Final Cleanup");
    for (size_t k = 1; k < st.family_map.size(); ++k) {
      const int r = st.family_map[k];
      db::MarriageRecord m;
      if (r == 0 || !db().read_misc(r, &m).ok()) continue;
      m.set_first_address(st.family_address[k]);  // its residences (GEDCOM 7), or none
      (void)failed(db().write_misc(r, m), 14, r);
    }
  }
};

}  // namespace

void resolve_pointers(ImportState& st) {
  Resolver r{st};
  r.complete_templates();
  r.place_listers();
  r.pass1();
  if (!r.ended) r.pass2();
  r.clean_up();
}

}  // namespace tav::tavgedcm
