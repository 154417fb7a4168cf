#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

namespace quiral::db {

class DataSet;

// The rows of a data set for a grid, its columns named by the result. The grid's current line
// and the data set's current row follow each other: connect the view's current-row change to
// setCurrentRowFromIndex and currentRowChanged to the view.
//
// Read-only unless made editable: then a value typed in a cell goes to the data set's row, which
// becomes current and is put in edit first; the data set posts it when the operator moves on.
// Database errors never leave the model: failed() carries their text.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The background, foreground or font of a cell; an invalid QVariant for the grid's own.
    using CellStyle = std::function<QVariant(int role, qsizetype row, const QString& column)>;
    // What a cell shows for a value that is not NULL (NULL shows blank).
    using DisplayText = std::function<QString(const QVariant& value)>;

    explicit DataSetModel(DataSet& dataSet, QObject* parent = nullptr);

    DataSet& dataSet() const { return *dataSet_; }

    // Captions, hidden columns, lookups and formats go by column name without regard to case,
    // and may be set before the data set is open.
    void setHeaderCaption(const QString& column, const QString& caption);
    void setHiddenColumns(const QStringList& columns);
    // The result column shown in a section.
    QString columnName(int section) const;

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    void setCellStyle(CellStyle style);
    // A column holding a key shows the text found for it; editing still gives and takes the key.
    void setLookup(const QString& column, std::function<QString(const QVariant& key)> text);
    void setDisplayFormat(const QString& column, DisplayText format);
    // What a column shows when it depends on more than its own value (other columns of the row).
    void setRowText(const QString& column, std::function<QString(qsizetype row)> text);

    // Moves the data set to the index's row; when it stays where it was (the move was refused or
    // failed), currentRowChanged tells the view to go back.
    void setCurrentRowFromIndex(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // False when the model is not editable, the move to the row was refused, or the database failed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The data set's current row, -1 when there is none.
    void currentRowChanged(int row);
    // A database error while moving to a row or writing a value, in the database's words.
    void failed(const QString& message);

private:
    // What a visible section shows, found once per load or per change of the settings, so a cell
    // is painted without looking its column up by name.
    struct Section {
        qsizetype column;
        QString name;
        QString caption;
        // The lookup, else the format; none for the program's own form.
        DisplayText text;
        std::function<QString(qsizetype row)> rowText;
    };

    void connectDataSet();
    void mapColumns();
    void resolve(Section& section) const;
    // Settles the settings of a column already shown; -1 when it is not.
    int resolveColumn(const QString& column);
    void reportCurrentRow();
    bool holds(const QModelIndex& index) const;
    void columnChanged(int section);
    void everythingChanged();
    static QString displayText(const QVariant& value, const Section& section);
    bool writeCell(int row, const QString& column, const QVariant& value);
    bool guarded(const std::function<bool()>& work);

    DataSet* dataSet_;
    QHash<QString, QString> captions_;
    QStringList hidden_;
    bool editable_ = false;
    CellStyle style_;
    QHash<QString, DisplayText> lookups_;
    QHash<QString, DisplayText> formats_;
    QHash<QString, std::function<QString(qsizetype row)>> rowTexts_;
    std::vector<Section> sections_;
};

} // namespace quiral::db
