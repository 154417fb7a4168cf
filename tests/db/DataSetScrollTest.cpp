/*
 * Tests the data set's beforeScroll hook. Each operator move out of a row that has a pending edit
 * emits it once, before the edit is posted or dropped. A connected handler may refuse the move, or
 * it may settle the edit itself, after which the move goes on without a second post. Moves that
 * stay on the row, and append, post, remove, cancel and setText, never ask. The last test checks
 * that isModified compares values with the row as it was when editing began.
 */
#include "DataSetFixture.h"

#include <QSignalSpy>
#include <functional>

using namespace quiral;
using test::DataSet;
using test::State;
using test::refuse;

namespace {

class DataSetScroll : public test::DataSetTest {
protected:
    // Row 1 (BRUNO) being edited, nothing sent yet.
    void editSecondRow() {
        // Leaves the data set in Edit on row 1 with dsNome changed and the statement log cleared,
        // so a test can see whether a move sent anything.
        dataSet.open();
        dataSet.moveTo(1);
        dataSet.edit();
        dataSet.setValue("dsNome", "PENDENTE");
        connection.statements.clear();
    }
};

TEST_F(DataSetScroll, EveryMoveOfTheOperatorAsksFirst) {
    // Each operator move lists the row it reaches from row 1 and whether it posts; close drops the
    // edit instead and leaves no row, -1.
    const struct {
        const char* name;
        std::function<bool()> move;
        qsizetype row;
        bool posts;
    } moves[] = {
        {"first", [this] { return dataSet.first(); }, 0, true},
        {"last", [this] { return dataSet.last(); }, 2, true},
        {"next", [this] { return dataSet.next(); }, 2, true},
        {"prior", [this] { return dataSet.prior(); }, 0, true},
        {"moveTo", [this] { return dataSet.moveTo(2); }, 2, true},
        {"locate", [this] { return dataSet.locate("dsNome", "carla"); }, 2, true},
        {"close", [this] { return dataSet.close(); }, -1, false},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // Earlier rounds posted PENDENTE into key 2, so each round first puts BRUNO back.
        sqlite.run("UPDATE RefPes SET dsNome = 'BRUNO' WHERE cdRefPes = 2");
        editSecondRow();
        QSignalSpy asks(&dataSet, &DataSet::beforeScroll);
        const auto refusal = refuse(dataSet, &DataSet::beforeScroll);
        // Refused: one ask, no move, the edit and its value kept, and no statement sent.
        EXPECT_FALSE(m.move());
        EXPECT_EQ(1, asks.count());
        EXPECT_EQ(1, dataSet.row());
        EXPECT_EQ(State::Edit, dataSet.state());
        EXPECT_EQ("PENDENTE", dataSet.value("dsNome"));
        EXPECT_EQ(QStringList(), connection.statements);

        QObject::disconnect(refusal);
        // With the refusal gone, the same move posts the edit, or for close drops it, and
        // completes.
        EXPECT_TRUE(m.move());
        EXPECT_EQ(m.row, dataSet.row());
        EXPECT_EQ(m.posts ? State::Browse : State::Inactive, dataSet.state());
        EXPECT_EQ(m.posts ? "PENDENTE" : "BRUNO", stored(2).at(1)) << "a close discards the pending edit";
    }
}

TEST_F(DataSetScroll, ARefusedPostRefusesTheMoveToo) {
    // The scroll itself is allowed, but the post it needs is refused, so the data set still stays
    // on row 1 in Edit.
    editSecondRow();
    QSignalSpy asks(&dataSet, &DataSet::beforeScroll);
    const auto refusal = refuse(dataSet, &DataSet::beforePost);
    EXPECT_FALSE(dataSet.next());
    EXPECT_EQ(1, asks.count());
    EXPECT_EQ(1, dataSet.row());
    EXPECT_EQ(State::Edit, dataSet.state());
}

TEST_F(DataSetScroll, OnlyTheOperatorsMovesAsk) {
    QSignalSpy asks(&dataSet, &DataSet::beforeScroll);
    // close on an inactive data set has no row to leave, so it succeeds without asking.
    EXPECT_TRUE(dataSet.close()) << "nothing to close";
    dataSet.open();
    dataSet.refresh();
    connection.statements.clear();
    dataSet.edit();
    dataSet.setValue("dsNome", "ANITA");
    // moveTo(0) and the locate of ANITA both stay on row 0, and the failed locate stays as well,
    // so none of them asks or posts.
    EXPECT_TRUE(dataSet.moveTo(0));
    EXPECT_TRUE(dataSet.locate("dsNome", "anita"));
    EXPECT_FALSE(dataSet.locate("dsNome", "NINGUEM"));
    EXPECT_EQ(State::Edit, dataSet.state()) << "staying on the row is no move";
    EXPECT_EQ(QStringList(), connection.statements);
    // append posts the pending ANITA edit without asking, and post, remove, cancel and setText do
    // not ask either.
    dataSet.append();
    dataSet.setValue("dsNome", "DANIEL");
    dataSet.post();
    dataSet.remove();
    dataSet.append();
    dataSet.cancel();
    dataSet.setText("SELECT cdRefPes, dsNome FROM RefPes");
    EXPECT_EQ(0, asks.count());
    EXPECT_EQ("ANITA", stored(1).at(1)) << "append posted the edit";
}

TEST_F(DataSetScroll, TheHookMaySettleThePendingEditItself) {
    const struct {
        const char* name;
        std::function<void()> settle;
        const char* stored;
        qsizetype row;
        int posts;
    } cases[] = {
        {"cancel", [this] { dataSet.cancel(); }, "BRUNO", 2, 0},
        {"post", [this] { dataSet.post(); }, "PENDENTE", 2, 1},
        // The reload stays on the same key, now one row down: the move goes on from there.
        {"cancel and reload",
         [this] {
             dataSet.cancel();
             sqlite.run("INSERT INTO RefPes (cdRefPes, cdPesq, dsNome) VALUES (9, 10, 'AAA')");
             dataSet.refresh();
         },
         "BRUNO", 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous round's post and insert so each case starts from the fixture's rows.
        sqlite.run("UPDATE RefPes SET dsNome = 'BRUNO' WHERE cdRefPes = 2");
        sqlite.run("DELETE FROM RefPes WHERE cdRefPes = 9");
        editSecondRow();
        QSignalSpy posts(&dataSet, &DataSet::beforePost);
        const auto settling =
            QObject::connect(&dataSet, &DataSet::beforeScroll, &dataSet, [&c](bool&) { c.settle(); });
        EXPECT_TRUE(dataSet.next());
        QObject::disconnect(settling);
        EXPECT_EQ(c.row, dataSet.row());
        EXPECT_EQ(State::Browse, dataSet.state());
        EXPECT_EQ(c.stored, stored(2).at(1));
        EXPECT_EQ(c.posts, posts.count()) << "what the hook settled is not posted again";
    }
}

TEST_F(DataSetScroll, IsModifiedComparesWithTheRowAsEditingBegan) {
    const struct {
        const char* name;
        std::function<void()> change;
        bool modified;
    } cases[] = {
        {"browsing", [] {}, false},
        {"edit without change", [this] { dataSet.edit(); }, false},
        {"a changed value",
         [this] {
             dataSet.edit();
             dataSet.setValue("dsNome", "ANITA");
         },
         true},
        {"changed back",
         [this] {
             dataSet.edit();
             dataSet.setValue("dsNome", "ANITA");
             dataSet.setValue("dsNome", "ANA");
         },
         false},
        {"the same number in another type",
         [this] {
             dataSet.edit();
             // The double 1.0 equals the stored value, so comparing by value and not by type
             // counts it as unchanged.
             dataSet.setValue("flClassifRef", 1.0);
         },
         false},
        {"a NULL set", [this] {
             dataSet.edit();
             // Row 0's dtIncl is NULL, so giving it any value marks the row modified.
             dataSet.setValue("dtIncl", QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
         },
         true},
        {"an appended row", [this] { dataSet.append(); }, false},
        {"an appended row with a value",
         [this] {
             dataSet.append();
             dataSet.setValue("cdPesq", 10);
         },
         true},
        {"an appended row given NULL", [this] {
             dataSet.append();
             // An appended row starts all NULL, so setting a column to NULL changes nothing.
             dataSet.setValue("cdPesq", QVariant());
         },
         false},
    };
    // Each case opens the data set afresh, and cancel must clear the flag whatever state the case
    // left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dataSet.open();
        c.change();
        EXPECT_EQ(c.modified, dataSet.isModified());
        dataSet.cancel();
        EXPECT_FALSE(dataSet.isModified());
    }
}

} // namespace
