/*
 * A read-only table model over a db::ResultSet whose sections are the columns being shown. Each
 * section has a title, an optional text function and a sort kind, worked out from its settings and
 * the column type. Every setter stores its setting and resets the model; mostra and acompanha
 * replace the rows. OrdemGradeLeitura sorts by asking the model which of two rows comes first.
 * Most sort kinds compare raw values with NULLs first; lookup columns compare their shown text.
 */
#include "widgets/ModeloGradeLeitura.h"

#include "db/DataHora.h"
#include "db/DataSet.h"
#include "db/DecimalValue.h"
#include "db/Query.h"

#include <QHeaderView>
#include <QTableView>

namespace quiral {

namespace {

bool nulo(const QVariant& valor) {
    return !valor.isValid() || valor.isNull();
}

// Exact columns come back as integers, doubles or text, as the engine keeps them.
int comparaNumeros(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        // x > y converts to 0 or 1, so the result is always -1, 0 or 1.
        return x < y ? -1 : x > y;
    }
    // When the two values are not both integers, they are compared as exact decimals if both
    // convert to one. Only otherwise does the comparison fall back to doubles.
    const std::optional<db::Decimal> x = db::decimalOf(a), y = db::decimalOf(b);
    if (x && y)
        return *x < *y ? -1 : *x > *y;
    const double u = db::Field(a).asFloat(), v = db::Field(b).asFloat();
    return u < v ? -1 : u > v;
}

QDateTime momento(const QVariant& valor) {
    // A bare date counts as the start of its day, so it compares with date-times.
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    return db::Field(valor).asDateTime();
}

db::ResultSet linhasDe(const db::DataSet& dados) {
    db::ResultSet linhas;
    linhas.columns = dados.columns();
    linhas.types = dados.columnTypes();
    // Cells are stored row after row: the cell at (linha, coluna) sits at linha*columnCount +
    // coluna.
    linhas.cells.reserve(size_t(dados.recordCount() * linhas.columnCount()));
    for (qsizetype linha = 0; linha < dados.recordCount(); ++linha)
        for (qsizetype coluna = 0; coluna < linhas.columnCount(); ++coluna)
            linhas.cells.push_back(dados.valueAt(linha, coluna));
    return linhas;
}

} // namespace

// Texts sort as a Brazilian reader expects, whatever the machine's language.
ModeloGradeLeitura::ModeloGradeLeitura(QObject* parent)
    : QAbstractTableModel(parent), collator_(QLocale(QLocale::Portuguese, QLocale::Brazil)) {
    // Case-insensitive collation keeps "ana" and "Ana" together when sorting.
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

void ModeloGradeLeitura::defineTitulo(const QString& coluna, const QString& titulo) {
    // Each setter rebuilds the sections through reajusta, which resets the model, so attached
    // views drop their selection.
    ajuste(coluna).titulo = titulo;
    reajusta();
}

void ModeloGradeLeitura::defineVisiveis(const QStringList& colunas) {
    visiveis_ = colunas;
    reajusta();
}

void ModeloGradeLeitura::defineOcultas(const QStringList& colunas) {
    ocultas_ = colunas;
    reajusta();
}

void ModeloGradeLeitura::defineFormato(const QString& coluna, Texto formato) {
    ajuste(coluna).formato = std::move(formato);
    reajusta();
}

void ModeloGradeLeitura::defineConsulta(const QString& coluna, Texto texto) {
    ajuste(coluna).consulta = std::move(texto);
    reajusta();
}

void ModeloGradeLeitura::mostra(db::ResultSet linhas) {
    // resolveSecoes runs between the begin and end of the reset, so views never see the new rows
    // with the old sections.
    beginResetModel();
    linhas_ = std::move(linhas);
    resolveSecoes();
    endResetModel();
}

void ModeloGradeLeitura::acompanha(const db::DataSet& dados) {
    // The lambda keeps dados by reference, so the data set must outlive this model or the
    // connection. Each reset of the set rebuilds all the rows.
    connect(&dados, &db::DataSet::rowsReset, this, [this, &dados] { mostra(linhasDe(dados)); });
    mostra(linhasDe(dados));
}

void ModeloGradeLeitura::reajusta() {
    beginResetModel();
    resolveSecoes();
    endResetModel();
}

bool ModeloGradeLeitura::mostrada(const QString& coluna) const {
    // An empty visiveis_ shows every column. ocultas_ overrides visiveis_, and both lists match
    // names regardless of case.
    return (visiveis_.isEmpty() || visiveis_.contains(coluna, Qt::CaseInsensitive)) &&
           !ocultas_.contains(coluna, Qt::CaseInsensitive);
}

void ModeloGradeLeitura::resolveSecoes() {
    secoes_.clear();
    for (qsizetype coluna = 0; coluna < linhas_.columnCount(); ++coluna) {
        const QString& nome = linhas_.columns[coluna];
        if (!mostrada(nome))
            continue;
        // Settings are looked up by the lower-cased column name.
        const auto achado = ajustes_.constFind(nome.toLower());
        const Ajuste* ajuste = achado == ajustes_.constEnd() ? nullptr : &achado.value();
        // The column name is the title unless a non-empty title has been set.
        Secao secao{coluna, nome, {}, ordemDa(coluna, ajuste)};
        if (ajuste) {
            if (!ajuste->titulo.isEmpty())
                secao.titulo = ajuste->titulo;
            // When both a lookup text and a format are set, the lookup text is used.
            secao.texto = ajuste->consulta ? ajuste->consulta : ajuste->formato;
        }
        secoes_.push_back(std::move(secao));
    }
}

// Where the database does not tell the type, the first value that is not NULL does.
ModeloGradeLeitura::Ordem ModeloGradeLeitura::ordemDa(qsizetype coluna, const Ajuste* ajuste) const {
    // A lookup column sorts by the text it shows, not by its raw value.
    if (ajuste && ajuste->consulta)
        return Ordem::TextoMostrado;
    const db::SqlType tipo = linhas_.typeOf(coluna);
    if (tipo.isNumeric())
        return Ordem::Numero;
    if (tipo.isDateTime())
        return Ordem::Data;
    if (tipo.isKnown())
        return Ordem::Texto;
    // For example, an untyped column whose first non-NULL value is 3.5 sorts as numbers; a column
    // that is all NULL sorts as text.
    for (qsizetype linha = 0; linha < linhas_.rowCount(); ++linha) {
        const QVariant& valor = linhas_.value(linha, coluna);
        if (nulo(valor))
            continue;
        switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return Ordem::Numero;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return Ordem::Data;
        default:
            return db::isDecimal(valor) ? Ordem::Numero : Ordem::Texto;
        }
    }
    return Ordem::Texto;
}

qsizetype ModeloGradeLeitura::colunaDaSecao(int secao) const {
    // A section out of range gives -1, which headerData and nomeDaSecao treat as "no column".
    return secao >= 0 && size_t(secao) < secoes_.size() ? secoes_[secao].coluna : -1;
}

QString ModeloGradeLeitura::nomeDaSecao(int secao) const {
    const qsizetype coluna = colunaDaSecao(secao);
    return coluna < 0 ? QString() : linhas_.columns[coluna];
}

int ModeloGradeLeitura::secaoDaColuna(const QString& coluna) const {
    // A column that is hidden, or not in the rows, matches no section and gives -1.
    const qsizetype posicao = linhas_.columnIndex(coluna);
    for (size_t secao = 0; secao < secoes_.size(); ++secao)
        if (secoes_[secao].coluna == posicao)
            return int(secao);
    return -1;
}

const QVariant& ModeloGradeLeitura::valor(int linha, int secao) const {
    // There is no bounds check: the caller must pass a section below columnCount().
    return linhas_.value(linha, secoes_[secao].coluna);
}

QString ModeloGradeLeitura::texto(int linha, const Secao& secao) const {
    const QVariant& valor = linhas_.value(linha, secao.coluna);
    if (nulo(valor))
        return QString();
    return secao.texto ? secao.texto(valor) : db::Field(valor).asString();
}

bool ModeloGradeLeitura::antes(int linhaA, int linhaB, int secao) const {
    const Secao& s = secoes_[secao];
    // Lookup columns compare their displayed texts, where a NULL shows as an empty string.
    if (s.ordem == Ordem::TextoMostrado)
        return collator_.compare(texto(linhaA, s), texto(linhaB, s)) < 0;
    const QVariant& a = valor(linhaA, secao);
    const QVariant& b = valor(linhaB, secao);
    // Two NULLs are equal (false both ways); a NULL comes before any value.
    if (nulo(a) || nulo(b))
        return nulo(a) && !nulo(b);
    switch (s.ordem) {
    case Ordem::Numero:
        return comparaNumeros(a, b) < 0;
    case Ordem::Data:
        return momento(a) < momento(b);
    default:
        return collator_.compare(db::Field(a).asString(), db::Field(b).asString()) < 0;
    }
}

bool ModeloGradeLeitura::contem(const QModelIndex& index) const {
    // Checking the model pointer rejects an index from the proxy or from any other model.
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int ModeloGradeLeitura::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent never has rows.
    return parent.isValid() ? 0 : int(linhas_.rowCount());
}

int ModeloGradeLeitura::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(secoes_.size());
}

QVariant ModeloGradeLeitura::data(const QModelIndex& index, int role) const {
    if (!contem(index))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return texto(index.row(), secoes_[index.column()]);
    case Qt::EditRole:
        // EditRole hands out the raw value for readers such as the sort; flags never allow
        // editing.
        return valor(index.row(), index.column());
    default:
        return QVariant();
    }
}

QVariant ModeloGradeLeitura::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && colunaDaSecao(section) >= 0)
        return secoes_[section].titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModeloGradeLeitura::flags(const QModelIndex& index) const {
    if (!contem(index))
        return Qt::NoItemFlags;
    // Without ItemIsEditable the grid stays read-only in the model as well as in the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

OrdemGradeLeitura::OrdemGradeLeitura(ModeloGradeLeitura& modelo, QObject* parent)
    : QSortFilterProxyModel(parent), modelo_(modelo) {
    setSourceModel(&modelo);
}

bool OrdemGradeLeitura::lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const {
    // The proxy passes source indices, so their row and column are the model's row and section.
    return modelo_.antes(esquerda.row(), direita.row(), esquerda.column());
}

QTableView* criaGradeLeitura(const QString& nome, const QString& nomeAcessivel, QAbstractItemModel& modelo,
                             QWidget* pai) {
    auto* grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setAccessibleName(nomeAcessivel);
    grade->setModel(&modelo);
    // Nothing in the grid opens an editor, and a click selects the whole row.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->verticalHeader()->hide();
    // Long texts are cut at the cell edge instead of wrapping, so the rows keep one height.
    grade->setWordWrap(false);
    return grade;
}

} // namespace quiral
