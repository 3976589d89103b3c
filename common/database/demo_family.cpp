/*
 * Builds a fixed sample family in memory through chained calls on one DatabaseBuilder and returns
 * it by value, so each call starts from a new builder. Adding a person yields an int that later
 * calls use to name that person as parent, spouse or owner of a record. Parents therefore have to
 * be added before their children, and both partners before their marriage. People nobody refers to
 * later get no variable. Dates are written as a year and a month x 100 + day, with 0 for a part
 * that is not known.
 */
#include "common/database/demo_family.h"

namespace tav::db {

namespace {

// Parent-link codes, one bit each: link_marker in display.cpp turns 1 into "*" and 2 into "?".
constexpr int kAdoptive = 1;
constexpr int kQuestionable = 2;

}  // namespace

// One long description on purpose: the family reads top to bottom, generation by generation.
DatabaseBuilder demo_family() {
  DatabaseBuilder b;
  // 15 October 1996, written like the dates below: 10 x 100 + 15.
  b.set_update_date(1996, 1015);

  // Generation 1.
  const int ezra = b.person("Halvorsen", "Ezra", 'M')
                       .born(1792, 312)
                       .birth_uncertain()
                       .died(1861, 1104)
                       .birth_place("Bergen, Norway")
                       .death_place("Hartwell, Vermont")
                       .comment(
                           "Came over in 1814 {on the brig Solveig}; farmed the upper "
                           "valley.\\Deed of 1820 in the county book.");
  // Year 9999 records a death without a date, so age_at_death finds no age for her, and
  // years_married passes over her death and counts to Ezra's.
  const int margaret = b.person("Dunmore", "Margaret", 'F')
                           .born(1795, 0)
                           .died(9999, 0)
                           .birth_place("Hartwell, Vermont");
  // Counted to Ezra's death on 4 November 1861, this marriage lasts 1861 - 1815 = 46 years; 1104
  // is not below 420, so no year is taken off.
  b.marry(ezra, margaret).on(1815, 420).place("Hartwell, Vermont");
  const int thomas = b.person("Whitcombe", "Thomas", 'M').born(1798, 1111).died(1870, 203);
  const int alice = b.person("Penrose", "Alice", 'F').born(1800, 505).died(1875, 0);
  // The month and day 0 still allow a count of years, 1870 - 1820 = 50 up to Thomas's death, but
  // age_mark then puts "?" after it.
  b.marry(thomas, alice).on(1820, 0).place("Dover, New Hampshire");

  // Generation 2.
  const int samuel = b.person("Halvorsen", "Samuel", 'M')
                         .born(1816, 114)
                         .birth_confirmed()
                         .died(1890, 1230)
                         .parents(ezra, margaret)
                         .birth_place("Hartwell, Vermont")
                         .death_place("Concord, New Hampshire");
  const int eliza = b.person("Whitcombe", "Eliza", 'F')
                        .born(1821, 309)
                        .died(1849, 1002)
                        .death_uncertain()
                        .parents(thomas, alice)
                        .death_place("Concord, New Hampshire");
  const int hannah = b.person("Greer", "Hannah", 'F').born(1825, 0).died(1901, 722);
  const int jonas =
      b.person("Halvorsen", "Jonas", 'M').born(1819, 830).died(1880, 0).parents(ezra, margaret);
  const int clara = b.person("Halvorsen", "Clara", 'F')
                        .born(1822, 1201)
                        .died(1898, 314)
                        .parents(ezra, margaret)
                        .comment("Kept the family bible; never married.");
  const int robert = b.person("Whitcombe", "Robert", 'M').born(1824, 0).parents(thomas, alice);
  // Ends with Eliza's death on 2 October 1849, after 8 full years and before Samuel's second
  // marriage in 1850.
  b.marry(samuel, eliza).on(1841, 612).place("Dover, New Hampshire");
  b.marry(samuel, hannah)
      .on(1850, 905)
      .place("Concord, New Hampshire")
      .comment("Second marriage, {after Eliza's death} in the same church.");
  // The 0 in place of a wife stands for an unknown spouse; Peter below has the same 0 as his
  // mother.
  b.marry(jonas, 0).on(1849, 0).comment("Wife's name not recorded.");
  b.occupation(ezra, "Farmer").from(1815).to(1858);
  b.occupation(samuel, "Cooper").from(1838, 401).to(1885).comment("Own shop on Water St.");
  b.military(jonas, "Private, 2nd Vt. Infantry", "Veteran").from(1861, 620).to(1864, 701);
  b.medical(clara, "Consumption", "Chronic").from(1890, 0).to(1898, 314);
  // Given a person's number instead of names, person() goes back to someone already added, here to
  // attach an address.
  b.person(ezra).address().from(1815).to(1861).lines("Upper Valley Farm").city("Hartwell", "VT");

  // Generation 3.
  const int sarah = b.person("Lowe", "Sarah", 'F').born(1826, 0).died(1899, 0);
  b.marry(robert, sarah).relationship(kParentRecText);
  const int ada = b.person("Halvorsen", "Ada", 'F').born(1842, 417).parents(samuel, eliza);
  // Both dates are confirmed, so date_marker gives "!" for birth and for death. His age at death
  // is 1912 - 1845 = 67.
  const int henry = b.person("Halvorsen", "Henry Ezra", 'M')
                        .born(1845, 203)
                        .birth_confirmed()
                        .died(1912, 1119)
                        .death_confirmed()
                        .birth_time(630)
                        .parents(samuel, eliza)
                        .birth_place("Concord, New Hampshire")
                        .death_place("Boston, Massachusetts");
  // Both links are adoptive, and her surname differs from that of her parents: a child's surname
  // cannot be derived from the father's.
  b.person("Fenwick", "Mary", 'F')
      .born(1848, 0)
      .birth_uncertain()
      .parents(samuel, eliza)
      .father_link(kAdoptive)
      .mother_link(kAdoptive)
      .comment("Taken in after the fire of 1849; kept her own surname.");
  const int lucy = b.person("Halvorsen", "Lucy", 'F').born(1851, 1010).parents(samuel, hannah);
  const int walter =
      b.person("Halvorsen", "Walter", 'M').born(1853, 226).died(1920, 0).parents(samuel, hannah);
  const int peter = b.person("Halvorsen", "Peter", 'M').born(1850, 0).parents(jonas, 0);
  const int james =
      b.person("Whitcombe", "James", 'M').born(1850, 707).died(1911, 0).parents(robert, sarah);
  // 600 is June with no day, which format_date shows as a blank day column before "Jun 1867".
  b.education(henry, "College", "Medicine", "Latin", "MD").from(1863).to(1867, 600);
  // The calls after address() describe the address, so 1870 is when the address starts, not the
  // job, which runs from 1868. The exchange 55 is padded by format_phone, giving "617-055-1212".
  b.occupation(henry, "Physician")
      .from(1868)
      .to(1910)
      .address()
      .from(1870)
      .lines("12 Beacon Street", "Suite 3")
      .city("Boston", "MA", "02108")
      .phone(617, 55, 1212);
  b.person(henry)
      .address()
      .from(1868, 901)
      .to(1882, 0)
      .lines("4 Elm Row")
      .city("Concord", "NH", "03301")
      .comment("Rented rooms above the apothecary.");
  // A second home address for Henry, starting in 1882, the year the one above ends.
  b.person(henry).address().from(1882, 0).lines("20 Marlborough St").city("Boston", "MA", "02116");
  b.occupation(peter, "Teamster");

  // Marriages of generation 3.
  const int emily = b.person("Carver", "Emily", 'F').born(1848, 1124).died(1930, 0);
  const int rose = b.person("Abbott", "Rose", 'F').born(1855, 612).died(1940, 1031);
  const int george = b.person("Pell", "George", 'M').born(1838, 0).died(1899, 505);
  const int ivy = b.person("Marsh", "Ivy", 'F').born(1856, 0);
  // The divorce date takes precedence over either death as the end of the marriage. From 16 May
  // 1868 to 2 March 1880 is 12 calendar years, less 1 because 302 is below 516: 11 years.
  b.marry(henry, emily)
      .on(1868, 516)
      .place("Concord, New Hampshire")
      .divorced(1880, 302)
      .end_place("Boston, Massachusetts")
      .comment("Divorce granted by the Suffolk court {sealed record}.");
  b.marry(henry, rose).on(1882, 1004).place("Boston, Massachusetts");
  // The husband is named first, as the father is in parents(), even where the wife is the one
  // descended from Ezra.
  b.marry(george, ada).on(1860, 0).place("Dover, New Hampshire");
  // Joins the two founding families a second time: their children have both Ezra and Thomas as
  // great-grandfathers, one through each parent.
  b.marry(james, lucy).on(1872, 615);
  b.marry(walter, ivy).on(1878, 1122);

  // Generation 4.
  const int frank = b.person("Halvorsen", "Franklin", 'M')
                        .born(1869, 311)
                        .died(1941, 0)
                        .parents(henry, emily)
                        .birth_place("Concord, New Hampshire");
  // Just the link to the father is doubted; the mother's gets no code here. The "\\" in the text
  // is a single backslash once compiled.
  b.person("Halvorsen", "Edith", 'F')
      .born(1872, 0)
      .parents(henry, emily)
      .father_link(kQuestionable)
      .comment("Parentage doubted in the family letters\\see the 1880 divorce papers.");
  const int arthur = b.person("Halvorsen", "Arthur", 'M').born(1884, 721).parents(henry, rose);
  b.person("Pell", "Florence", 'F').born(1861, 101).parents(george, ada);
  // Lived from 10 March to 2 April 1864, so his age is 0. age_text shows that as a digit, unlike
  // an age that is not known, which stays blank.
  b.person("Pell", "Albert", 'M').born(1864, 310).died(1864, 402).parents(george, ada);
  const int grace = b.person("Whitcombe", "Grace", 'F').born(1873, 509).parents(james, lucy);
  b.person("Whitcombe", "Harold", 'M').born(1876, 0).parents(james, lucy);
  const int ernest = b.person("Halvorsen", "Ernest", 'M').born(1880, 1205).parents(walter, ivy);

  // Marriages of generation 4.
  const int nellie = b.person("Burke", "Nellie", 'F').born(1871, 0).died(9999, 0);
  const int oscar = b.person("Lind", "Oscar", 'M').born(1870, 428).snus();
  const int mabel = b.person("Fry", "Mabel", 'F').born(1882, 0);
  const int irene = b.person("Cole", "Irene", 'F').born(1886, 919);
  // Here the address belongs to the marriage, not to either partner. With an area code alone the
  // phone reads "603-000-0000"; format_phone leaves it empty only when all three parts are 0.
  b.marry(frank, nellie)
      .on(1893, 607)
      .address()
      .from(1893)
      .to(1920)
      .lines("Mill House", "River Road")
      .city("Manchester", "NH")
      .phone(603, 0, 0);
  b.marry(oscar, grace).on(1895, 0).place("Stockholm, Sweden");
  b.marry(ernest, mabel).on(1904, 1010);
  b.marry(arthur, irene).on(1908, 615);
  b.education(frank, "College", "Civil Eng", "Math", "BS").from(1887).to(1891);
  b.occupation(frank, "Engineer, Amoskeag Manufacturing").from(1891);
  b.info(frank, kInfo11Type).from(1900);

  // Generation 5.
  b.person("Halvorsen", "Ruth", 'F').born(1894, 1130).parents(frank, nellie);
  const int leonard = b.person("Halvorsen", "Leonard", 'M')
                          .born(1897, 415)
                          .died(1918, 1011)
                          .death_confirmed()
                          .parents(frank, nellie)
                          .death_place("Argonne, France");
  // The service ends on 1011, the day of his death above; the two dates are entered separately and
  // have to be changed together.
  b.military(leonard, "Corporal, 103rd Infantry", "Killed").from(1917, 801).to(1918, 1011);
  b.person("Lind", "Vera", 'F').born(1896, 0).parents(oscar, grace);
  b.person("Lind", "Carl", 'M').born(1899, 1225).parents(oscar, grace);
  const int dorothy = b.person("Halvorsen", "Dorothy", 'F').born(1905, 303).parents(ernest, mabel);
  const int raymond =
      b.person("Halvorsen", "Raymond", 'M').born(1908, 1111).birth_time(830).parents(ernest, mabel);
  b.person("Halvorsen", "Joan", 'F').born(1910, 0).parents(arthur, irene);
  b.education(dorothy, "Normal", "Teaching", "", "").from(1923).to(1925);
  b.medical(raymond, "Diabetes", "Treated").from(1930, 0);
  // An address with a start and no end. Its phone number 41 is padded to four digits:
  // "603-882-0041".
  b.person(raymond)
      .address()
      .from(1930, 601)
      .lines("88 Pleasant St")
      .city("Nashua", "NH", "03060")
      .phone(603, 882, 41);

  // Records freed by the data-entry program.
  b.free_misc(2, ' ');
  b.free_address(1, ' ');
  return b;
}

}  // namespace tav::db
