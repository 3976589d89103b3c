/*
 * Fills one page of a four-generation ancestor chart for a given root. fill_chart writes the
 * headings, then goes through slots 1 to 15, turning each into a lineage number, looking it up in
 * the table and adding the name and data. The root's spouse and the numbers of the charts that
 * continue beyond slots 8 to 15 come last. The helpers put their text straight onto the page
 * passed in, which must not be null.
 */
#include "programs/tavchart/chart_fill.h"

#include "common/database/display.h"
#include "common/platform/concat.h"

namespace tav::tavchart {

namespace {

std::string fit(std::string s, int width) {
  if (static_cast<int>(s.size()) > width) s.resize(width);
  return s;
}

void put_headings(ChartContext& cc, const Ancestor& root, ChartPage& page) {
  const std::string number = chart_number(root.lineage);
  page.put(0, 1, "Ancestor Chart");
  page.put(0, 16, number + " for: " + fit(cc.base_name, db::kNameWidth));
  const int G = generation_of(root.lineage);
  if (G > 0) {
    // The chart on which this root stands as a continuation.
    page.put(1, 1, "Continued from Chart ");
    // Four generations lie between the roots of two successive charts, and each halves the number:
    // root 37 continues the chart of root 2.
    page.put(1, 22, chart_number(root.lineage >> 4));
  }
  if (!cc.choice.show_lineage && cc.choice.show_ids) {
    std::string line = concat(" ", digits(root.lineage));
    line += "  (ID #" + std::to_string(root.person()) + ")";
    page.put(2, 1, "Individual #1 has Lineage No.");
    page.put(2, 30, line);
  }
  page.put(3, 1, "Date Prepared: " + cc.date);
}

std::string name_text(const ChartChoice& choice, const Ancestor* a, Lineage n, int id,
                      const std::string& name, bool spouse) {
  // The spouse has no table entry either, so the flag tells that case from a missing ancestor. A
  // spouse gets neither mark nor lineage number.
  if (!a && !spouse) return "(Unknown)";
  std::string t;
  if (a && a->mark != ' ') t += a->mark;
  if (choice.show_lineage && !spouse) t += digits(n) + " ";
  if (choice.show_ids) t += concat("(", std::to_string(id), ") ");
  return t + name;
}

void put_date(ChartPage& page, int line, int col, int year, int mmdd, char mark) {
  const ChartDate d = chart_date(year, mmdd);
  if (d.used == 0) return;
  page.put(line, col, d.text);
  if (mark != ' ') page.put(line, col + 11, mark);
}

// The "(Same as Lineage #" note of a repeat, pointing to the first occurrence.
void put_repeat(ChartContext& cc, const Ancestor& a, int slot, ChartPage& page) {
  const SlotFields f = slot_fields(slot, cc.choice.show_lineage);
  const int c = kChartSlots[slot].column;
  const Lineage first = cc.table.first_occurrence(a.person());
  if (first == 0) return;
  // Chart roots lie on generations divisible by 4, so k is the depth of the entry within its
  // chart. Lineage 45 is in generation 5, so k is 1 and the position is 45 - 44 + 2 = 3, the
  // mother of chart root 22.
  const int g = generation_of(first);
  const int k = g % 4;
  const Lineage position = first - ((first >> k) << k) + (Lineage{1} << k);
  page.put(f.died_line, c + 8, "(Same as Lineage #");
  page.put(f.died_line, c + 26, digits(first));
  page.put(f.died_line + 1, c + 8,
           "No." + db::free_number(static_cast<int>(position)) + "on chart " + chart_number(first) +
               ")");
}

// The data lines of a person: birth, marriage (when given), death.
void put_data(int slot, const SlotFields& f, const PersonFacts& p, const MarriageFacts* m,
              ChartPage& page) {
  const int r = kChartSlots[slot].line;
  const int d = f.data_column;
  const int flags = p.record.FLAGS();
  put_date(page, r + 1, d + 8, p.record.BYEAR(), p.record.BMMDD(),
           db::date_marker(flags, db::DateKind::kBirth));
  page.put(r + 2, d + 9, fit(p.birth_place, 22));
  if (m && m->found) {
    put_date(page, r + 3, d + 11, m->year, m->mmdd, ' ');
    page.put(r + 4, d + 9, fit(m->place, 22));
  }
  put_date(page, f.died_line, d + 8, p.record.DYEAR(), p.record.DMMDD(),
           db::date_marker(flags, db::DateKind::kDeath));
  const std::string age = chart_age(p.record);
  if (!age.empty()) page.put(f.died_line, d + 21, "at age " + age);
  page.put(f.died_line + 1, d + 9, fit(p.death_place, 22));
}

// The marriage of a slot-1 person or father: the base's first marriage on its own chart,
// else the one with the pedigree partner (n + 1, or n - 1 for a woman in slot 1).
MarriageFacts marriage_of(ChartContext& cc, const Ancestor& a, const PersonFacts& p) {
  if (a.lineage == 1) return find_marriage(cc.db, p.record, a.person(), 0);
  // Partners are neighbours, the man even and the woman odd: 6 pairs with 7, and 7 with 6. Lineage
  // 1 has no such partner and is dealt with above.
  const Lineage partner_n = a.lineage % 2 == 0 ? a.lineage + 1 : a.lineage - 1;
  const Ancestor* partner = cc.table.find(partner_n);
  if (!partner) return {};
  return find_marriage(cc.db, p.record, a.person(), partner->person());
}

}  // namespace

void fill_chart(ChartContext& cc, const Ancestor& root, ChartPage* page) {
  put_headings(cc, root, *page);
  MarriageFacts root_marriage;
  for (int s = 1; s <= 15; ++s) {
    const int k = generation_of(s);
    // Slots are numbered by the same doubling as lineages, so the root is shifted by the slot's
    // depth and the slot's place in its row is added. For root 5 and slot 6, k is 2 and n is 20 +
    // 2 = 22.
    const Lineage n = (root.lineage << k) + (s - (1 << k));
    const Ancestor* a = cc.table.find(n);
    const SlotFields f = slot_fields(s, cc.choice.show_lineage);
    PersonFacts p;
    if (a) p = read_facts(cc.db, a->person(), cc.choice.name_format);
    const std::string text =
        name_text(cc.choice, a, n, a ? a->person() : 0, p.found ? p.name : "", false);
    page->put(f.name_line, f.name_column, fit(text, f.name_width));
    if (!a) continue;
    // Called before the tests below, so a repeat or a person whose record was not found is
    // reported too.
    if (cc.placed) cc.placed(a->person(), s, f.name_line);
    if (a->repeat()) {
      put_repeat(cc, *a, s, *page);
      continue;
    }
    if (!p.found) continue;
    MarriageFacts m;
    if (f.married) m = marriage_of(cc, *a, p);
    // Kept for the spouse block after the loop, which needs the partner found here.
    if (s == 1) root_marriage = m;
    put_data(s, f, p, f.married ? &m : nullptr, *page);
  }
  if (root_marriage.found && root_marriage.partner > 0) {
    const PersonFacts spouse = read_facts(cc.db, root_marriage.partner, cc.choice.name_format);
    if (spouse.found) {
      const SlotFields f = slot_fields(kSpouseSlot, cc.choice.show_lineage);
      page->put(f.name_line, f.name_column,
                fit(name_text(cc.choice, nullptr, 0, root_marriage.partner, spouse.name, true),
                    f.name_width));
      put_data(kSpouseSlot, f, spouse, nullptr, *page);  // not an ancestor entry: no callback
    }
  }
  // The charts that continue from the parents of slots 8-15.
  for (int s = 16; s <= 31; ++s) {
    // Slot 16 is the father of slot 8, slot 17 the mother, and so on. With root 2, slot 21 stands
    // for 32 + 5 = 37. A repeat gets no chart number.
    const Lineage n = (root.lineage << 4) + (s - 16);
    const Ancestor* a = cc.table.find(n);
    if (!a || a->repeat()) continue;
    page->put(kChartSlots[s].line, kChartSlots[s].column + 1, chart_number(n));
  }
}

}  // namespace tav::tavchart
