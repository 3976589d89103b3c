// Filling one four-generation chart: the headings, the persons of slots 1-15 from the chart's
// root, the marriage of slot 1 and of the fathers, the spouse of person 1 and the numbers of
// the continuation charts. Every ancestor entry placed (slots 1-15) is also handed to a
// callback (the index reference file); the spouse of person 1 is not one.
#pragma once

#include <functional>
#include <string>

#include "common/database/database.h"
#include "programs/tavchart/ancestor_table.h"
#include "programs/tavchart/chart_page.h"
#include "programs/tavchart/person_facts.h"

namespace tav::tavchart {

struct ChartChoice {
  int name_format = 1;
  bool show_ids = false;
  bool show_lineage = false;
};

struct ChartContext {
  db::Database& db;
  const AncestorTable& table;
  ChartChoice choice;
  std::string base_name;  // the base in the chosen format
  std::string date;       // "Date Prepared: " value
  // Called for each ancestor entry put on the chart: ID, slot 1-15, the page line of the name.
  std::function<void(int id, int slot, int line)> placed;
};

// Fills `page` (a copy of the form) with the chart whose person 1 is `root`.
void fill_chart(ChartContext& cc, const Ancestor& root, ChartPage* page);

}  // namespace tav::tavchart
