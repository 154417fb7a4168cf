/*
 * Checks that db::DataSetModel shows a DataSet as a table model. Rows and sections come from the
 * open result minus the hidden columns. Captions, lookups, row texts, display formats and cell
 * styles change only what is shown. The model's current row follows the data set's row in both
 * directions. Settings are given before or after open and are matched to columns by name, in any
 * case. A grid edit goes through the data set's current row, and when the data set refuses a move
 * or fails it, currentRowChanged sends the view back to the row that was kept, with failures
 * reported by the failed signal rather than thrown.
 */
#include "DataSetFixture.h"

#include "db/DataSetModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>

using namespace quiral;
using test::DataSet;
using test::State;
using test::refuse;

namespace {

// Each test gets a fresh model over the fixture's data set, which is still closed, so the model
// must pick up its columns when the data set opens.
class DataSetModelTest : public test::DataSetTest {
protected:
    db::DataSetModel model{dataSet};
    // In Fatal mode the tester checks every model notification against the item model rules and
    // stops the test at the first breach.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(DataSetModelTest, ShowsTheRowsAndFollowsTheCurrentRow) {
    // Caption and hidden names are given in another case than the result's columns (DSNOME,
    // DTINCL), so the model must match them without case.
    model.setHeaderCaption("DSNOME", "Nome");
    model.setHiddenColumns({"cdPesq", "DTINCL"});
    QSignalSpy current(&model, &db::DataSetModel::currentRowChanged);
    dataSet.open();
    // Five result columns minus the two hidden ones leave three sections: cdRefPes, dsNome and
    // flClassifRef.
    ASSERT_EQ(3, model.rowCount());
    ASSERT_EQ(3, model.columnCount());
    EXPECT_EQ("cdRefPes", model.headerData(0, Qt::Horizontal));
    EXPECT_EQ("Nome", model.headerData(1, Qt::Horizontal));
    // The display role gives the shown text and the edit role gives the raw value, here row 1,
    // BRUNO, with key 2.
    EXPECT_EQ("BRUNO", model.data(model.index(1, 1)));
    EXPECT_EQ(2, model.data(model.index(1, 0), Qt::EditRole));
    // Opening lands the data set on row 0, and the model reports that row through
    // currentRowChanged.
    EXPECT_EQ(0, current.takeLast().at(0));

    dataSet.next();
    EXPECT_EQ(1, current.takeLast().at(0));
    // A grid click moves the data set to the index's row; the column of the index plays no part.
    model.setCurrentRowFromIndex(model.index(2, 1));
    EXPECT_EQ(2, dataSet.row());

    dataSet.edit();
    dataSet.setValue("dsNome", "CARLOTA");
    EXPECT_EQ("CARLOTA", model.data(model.index(2, 1)));
    // With the post refused, the move to row 0 cannot leave the pending edit, so the data set
    // stays on row 2 and the model emits 2 again so the view's selection goes back.
    const auto refusal = refuse(dataSet, &DataSet::beforePost);
    current.clear();
    model.setCurrentRowFromIndex(model.index(0, 0));
    EXPECT_EQ(2, dataSet.row());
    EXPECT_EQ(2, current.takeLast().at(0)) << "the view is sent back";
    QObject::disconnect(refusal);

    // append shows up as a fourth model row at once, and after post the identity the data set read
    // back, 5, fills the key column.
    dataSet.append();
    EXPECT_EQ(4, model.rowCount());
    dataSet.setValue("dsNome", "DANIEL");
    dataSet.post();
    EXPECT_EQ(5, model.data(model.index(3, 0)));
    // remove, refresh and a cancelled edit must each leave the model in step with the data set:
    // the cancel shows ANA in row 0 again.
    dataSet.remove();
    dataSet.refresh();
    dataSet.moveTo(0);
    dataSet.edit();
    dataSet.setValue("dsNome", "ANITA");
    dataSet.cancel();
    EXPECT_EQ("ANA", model.data(model.index(0, 1)));
    // Clearing the hidden list brings back all five columns, and the NULL dtIncl of row 0 shows as
    // an empty string.
    model.setHiddenColumns({});
    EXPECT_EQ(5, model.columnCount());
    EXPECT_EQ("", model.data(model.index(0, 4)));
    // close takes the model's rows away.
    dataSet.close();
    EXPECT_EQ(0, model.rowCount());
}


// Sections: cdRefPes, dsNome, flClassifRef.
TEST_F(DataSetModelTest, AnEditableGridWritesThroughTheCurrentRow) {
    model.setHiddenColumns({"cdPesq", "dtIncl"});
    QSignalSpy current(&model, &db::DataSetModel::currentRowChanged);
    QSignalSpy failed(&model, &db::DataSetModel::failed);
    dataSet.open();
    // Until setEditable(true) is called, cells lack ItemIsEditable and setData refuses without
    // starting an edit.
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(1, 1), "BRUNA"));
    EXPECT_EQ(State::Browse, dataSet.state());

    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    // A cell write first moves the data set to the cell's row, then enters Edit and sets the
    // value; nothing reaches the table until the row is left.
    EXPECT_TRUE(model.setData(model.index(1, 1), "BRUNA"));
    EXPECT_TRUE(model.setData(model.index(1, 2), 5));
    EXPECT_EQ(1, dataSet.row());
    EXPECT_EQ(State::Edit, dataSet.state());
    EXPECT_EQ("BRUNA", model.data(model.index(1, 1)));
    EXPECT_EQ((QVariantList{10, "BRUNO", 2, QVariant()}), stored(2)) << "the row is written when left";

    // Writing into row 2 leaves row 1 first, which posts BRUNA and 5, and then starts editing row
    // 2.
    EXPECT_TRUE(model.setData(model.index(2, 1), "CARLOTA"));
    EXPECT_EQ((QVariantList{10, "BRUNA", 5, QVariant()}), stored(2));
    EXPECT_EQ(2, dataSet.row());
    EXPECT_EQ(State::Edit, dataSet.state());

    // A refused scroll makes setData fail before anything is written to row 0, and the view is
    // sent back to row 2.
    const auto refusal = refuse(dataSet, &DataSet::beforeScroll);
    current.clear();
    EXPECT_FALSE(model.setData(model.index(0, 1), "ANITA"));
    EXPECT_EQ(2, dataSet.row());
    EXPECT_EQ(2, current.takeLast().at(0)) << "the view is sent back";
    EXPECT_EQ("ANA", model.data(model.index(0, 1)));
    QObject::disconnect(refusal);

    // Setting NULL into dsNome is accepted locally; the table's NOT NULL rule only rejects it when
    // the next move tries to post, and that error comes out through failed while the row stays in
    // Edit.
    EXPECT_TRUE(model.setData(model.index(2, 1), QVariant()));
    EXPECT_FALSE(model.setData(model.index(0, 1), "ANITA"));
    ASSERT_EQ(1, failed.count());
    EXPECT_TRUE(failed.takeFirst().at(0).toString().contains("NOT NULL", Qt::CaseInsensitive));
    EXPECT_EQ(2, dataSet.row());
    EXPECT_EQ(State::Edit, dataSet.state());
    EXPECT_EQ(2, current.takeLast().at(0));

    // takeFirst emptied the failed spy, so the count of 1 here is a new failure raised by this
    // move, emitted rather than thrown.
    model.setCurrentRowFromIndex(model.index(0, 0));
    EXPECT_EQ(1, failed.count()) << "a failed move by the grid is told, not thrown";
    EXPECT_EQ(2, dataSet.row());
}

// Captions, lookups and row texts go with their column by name when a new statement brings the
// columns in another order.
TEST_F(DataSetModelTest, SettingsFollowTheirColumnsIntoANewResult) {
    // Caption and lookup are set before open and must still reach their columns when the result
    // arrives.
    model.setHeaderCaption("DSNOME", "Nome");
    model.setLookup("flClassifRef",
                    [](const QVariant& key) { return key.toInt() == 1 ? "Positiva" : "Negativa"; });
    dataSet.open();
    // A row text replaces the shown text of a whole column, computed from the row number.
    model.setRowText("CDREFPES", [](qsizetype row) { return "linha " + QString::number(row); });
    EXPECT_EQ("linha 1", model.data(model.index(1, 0)));
    // The new statement reverses the column order, so each setting must move with its column to
    // the new section.
    dataSet.setText(
        "SELECT flClassifRef, dsNome, cdRefPes FROM RefPes WHERE cdPesq = :cdPesq ORDER BY dsNome");
    dataSet.open();
    QStringList captions;
    for (int section = 0; section < model.columnCount(); ++section)
        captions << model.headerData(section, Qt::Horizontal).toString();
    EXPECT_EQ((QStringList{"flClassifRef", "Nome", "cdRefPes"}), captions);
    // Ordered by dsNome, row 1 is BRUNO, whose classification 2 the lookup shows as Negativa in
    // section 0.
    EXPECT_EQ("Negativa", model.data(model.index(1, 0)));
    EXPECT_EQ("BRUNO", model.data(model.index(1, 1)));
    EXPECT_EQ("linha 1", model.data(model.index(1, 2)));
}

TEST_F(DataSetModelTest, LookupsFormatsAndStylesChangeOnlyWhatIsShown) {
    // Counts the lookup's calls to prove that NULL cells never reach it.
    int lookups = 0;
    model.setLookup("FLCLASSIFREF", [&lookups](const QVariant& key) {
        ++lookups;
        return key.toInt() == 1 ? QString("Positiva") : QString("Negativa");
    });
    // The style hook gets the role, the row and the result's column name; an invalid QVariant
    // means no style for that cell.
    model.setCellStyle([](int role, qsizetype row, const QString& column) {
        if (role == Qt::BackgroundRole && row == 1 && column == "dsNome")
            return QVariant(QColor(Qt::yellow));
        return QVariant();
    });
    // Row 2 gets a NULL classification and a time stamp, so both the NULL case and the default
    // datetime format can be checked.
    sqlite.run("UPDATE RefPes SET flClassifRef = NULL, dtIncl = '2026-03-10 14:30:00' WHERE cdRefPes = 3");
    dataSet.open();
    // Sections: cdRefPes, cdPesq, dsNome, flClassifRef, dtIncl.
    EXPECT_EQ("Positiva", model.data(model.index(0, 3)));
    EXPECT_EQ("Negativa", model.data(model.index(1, 3)));
    // The edit role still returns the stored 2, not the lookup's text.
    EXPECT_EQ(2, model.data(model.index(1, 3), Qt::EditRole));
    EXPECT_EQ("", model.data(model.index(2, 3)));
    EXPECT_EQ(2, lookups) << "NULL shows blank without a lookup";
    // Without a format a datetime shows as day, month, year and then the time.
    EXPECT_EQ("10/03/2026 14:30:00", model.data(model.index(2, 4)));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Setting a format emits a single dataChanged that covers only that column, section 4.
    model.setDisplayFormat("dtIncl", [](const QVariant& value) { return value.toDateTime().toString("dd.MM"); });
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ(4, changed.first().at(0).toModelIndex().column());
    EXPECT_EQ("10.03", model.data(model.index(2, 4)));
    // Row 0's NULL dtIncl still shows blank under the new format.
    EXPECT_EQ("", model.data(model.index(0, 4)));

    EXPECT_EQ(QColor(Qt::yellow), model.data(model.index(1, 2), Qt::BackgroundRole).value<QColor>());
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::BackgroundRole).isValid());
    // Roles for which the hook returns nothing stay invalid, so the view keeps its own defaults.
    EXPECT_FALSE(model.data(model.index(1, 2), Qt::FontRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 2), Qt::ToolTipRole).isValid());
}

} // namespace
