// A builder's database in a temporary folder, opened read-write with a FamilyEdit over it;
// reopen() closes everything and opens the files again, so a test sees what reached disk.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/database/family_edit.h"
#include "tests/database/db_fixture.h"

namespace tav::db::test {

struct EditFixture {
  DbFixture f;
  std::unique_ptr<Database> db;
  std::unique_ptr<FamilyEdit> edit;

  explicit EditFixture(DatabaseBuilder& b) {
    f.write(b);
    reopen();
  }
  void reopen() {
    edit.reset();
    db.reset();
    db = std::make_unique<Database>(*f.ctx, LayerForm::kSecond, Access::kReadWrite);
    EXPECT_TRUE(open_all(*db));
    edit = std::make_unique<FamilyEdit>(*db);
  }
  // Commits with a fixed date and reopens; the commit must succeed.
  void commit() {
    const EditStatus s = edit->commit(DateTime{2026, 12, 20});
    ASSERT_TRUE(s.ok()) << s.message();
    reopen();
  }
  PersonRecord person(int id) {
    PersonRecord p;
    EXPECT_TRUE(edit->read_person(id, &p)) << id;
    return p;
  }
  std::vector<int> children(int parent) {
    std::vector<int> ids;
    EXPECT_TRUE(edit->children(parent, &ids).ok());
    return ids;
  }
  std::vector<int> marriages(int person) {
    std::vector<int> recs;
    EXPECT_TRUE(edit->marriages(person, &recs).ok());
    return recs;
  }
  MiscHeader misc_header() {
    MiscHeader h;
    EXPECT_TRUE(db->read_header(&h).ok());
    return h;
  }
};

inline PersonFields person_form(std::string surname, std::string given, char sex, int byear = 0,
                                int bmmdd = 0) {
  PersonFields p;
  p.surname = std::move(surname);
  p.given = std::move(given);
  p.sex = sex;
  p.birth = {byear, bmmdd};
  return p;
}

}  // namespace tav::db::test
