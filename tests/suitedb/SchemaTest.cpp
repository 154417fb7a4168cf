#include "db/sqlite/SqliteConnection.h"
#include "suitedb/SuiteDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(SuiteSchema, CreatesOnAnEmptyDatabase) {
    QTemporaryDir folder;
    auto connection = suitedb::abreBanco(folder.filePath("suite.db"));
    EXPECT_NO_THROW(suitedb::criaEsquema(*connection));
}

} // namespace
