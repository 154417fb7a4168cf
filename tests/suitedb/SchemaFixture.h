#pragma once

#include "db/SqliteConnection.h"
#include "suitedb/SuiteDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace quiral::suitedb {

// A fresh embedded suite database with the whole schema, one per test.
class SchemaFixture : public testing::Test {
protected:
    SchemaFixture() : connection(abreBanco(folder.filePath("suite.db"))) { criaEsquema(*connection); }

    QTemporaryDir folder;
    std::unique_ptr<db::SqliteConnection> connection;
};

} // namespace quiral::suitedb
