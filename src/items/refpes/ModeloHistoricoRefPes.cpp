#include "items/refpes/ModeloHistoricoRefPes.h"

#include "db/DataSetModel.h"

#include <QBrush>
#include <QDateTime>
#include <QHeaderView>
#include <QTableView>

namespace quiral {

namespace {

struct ColunaHistorico {
    const char* nome;
    const char* titulo;
    int largura;
    // The column of the previous value it is compared with; none for the log's own columns.
    const char* anterior;
};

// clang-format off
constexpr ColunaHistorico colunas[] = {
    {"OPERADOR", "Operador", 50, nullptr}, {"DSTIPOOPERACAO", "Tipo de Operação", 30, nullptr},
    {"DTOPERACAO", "Data da Operação", 18, nullptr},
    {"DSNOME", "Nome", 38, "DSNOMEANT"}, {"DSNOMEANT", "Nome Ant.", 50, nullptr},
    {"DSRUA", "Rua", 50, "DSRUAANT"}, {"DSRUAANT", "Rua Ant.", 50, nullptr},
    {"NRRUA", "N° Rua", 6, "NRRUAANT"}, {"NRRUAANT", "N° Rua Ant.", 9, nullptr},
    {"NRCEP", "CEP", 8, "NRCEPANT"}, {"NRCEPANT", "CEP Ant.", 8, nullptr},
    {"DSCOMPLRUA", "Complemento", 50, "DSCOMPLRUAANT"}, {"DSCOMPLRUAANT", "Complemento Ant.", 50, nullptr},
    {"DSOBS", "Observação", 254, "DSOBSANT"}, {"DSOBSANT", "Observação Ant.", 254, nullptr},
    {"NRFONE1", "Telefone 1", 12, "NRFONE1ANT"}, {"NRFONE1ANT", "Telefone 1 Ant.", 12, nullptr},
    {"DTVERIFICACAO", "Data Verificação", 18, "DTVERIFICACAOANT"},
    {"DTVERIFICACAOANT", "Data Verificação Ant.", 18, nullptr},
    {"NRFONE2", "Telefone 2", 12, "NRFONE2ANT"}, {"NRFONE2ANT", "Telefone 2 Ant.", 12, nullptr},
    {"DSBAIRRO", "Bairro", 30, "DSBAIRROANT"}, {"DSBAIRROANT", "Bairro Ant.", 30, nullptr},
    {"FLCLASSIFREF", "Classificação", 10, "FLCLASSIFREFANT"}, {"FLCLASSIFREFANT", "Classificação Ant.", 14, nullptr},
    {"CDPESQ", "Cód. Pesquisa", 11, "CDPESQANT"}, {"CDPESQANT", "Cód. Pesquisa Ant.", 15, nullptr},
    {"CIDADE", "Cidade", 40, "CIDADEANT"}, {"CIDADEANT", "Cidade Ant.", 40, nullptr},
    {"TIPORELAC", "Tipo de Relação", 40, "TIPORELACANT"}, {"TIPORELACANT", "Tipo de Relação Ant.", 40, nullptr},
};
// clang-format on

const ColunaHistorico* descricao(const QString& nome) {
    for (const ColunaHistorico& coluna : colunas)
        if (nome.compare(QLatin1String(coluna.nome), Qt::CaseInsensitive) == 0)
            return &coluna;
    return nullptr;
}

QString classificacao(const QVariant& valor) {
    static const char* const textos[] = {"Boa", "Aceitável", "Reprovada"};
    const int codigo = valor.toInt();
    return valor.isNull() || codigo < 0 || codigo > 2 ? QString() : QString(textos[codigo]);
}

QString texto(const QString& coluna, const QVariant& valor) {
    if (coluna.startsWith("FLCLASSIFREF", Qt::CaseInsensitive))
        return classificacao(valor);
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
    return valor.toString();
}

} // namespace

ModeloHistoricoRefPes::ModeloHistoricoRefPes(db::DataSet& historico, QObject* parent)
    : QIdentityProxyModel(parent), origem_(new db::DataSetModel(historico, this)) {
    origem_->setHiddenColumns({"PESSOA", "PESSOAANT"});
    setSourceModel(origem_);
}

QString ModeloHistoricoRefPes::coluna(int secao) const {
    return origem_->columnName(secao);
}

bool ModeloHistoricoRefPes::mudou(const QModelIndex& indice) const {
    const QString nome = coluna(indice.column());
    const ColunaHistorico* desc = descricao(nome);
    if (!desc || !desc->anterior)
        return false;
    for (int secao = 0; secao < columnCount(); ++secao)
        if (coluna(secao).compare(QLatin1String(desc->anterior), Qt::CaseInsensitive) == 0)
            return texto(nome, QIdentityProxyModel::data(indice, Qt::EditRole)) !=
                   texto(nome, QIdentityProxyModel::data(index(indice.row(), secao), Qt::EditRole));
    return false;
}

QVariant ModeloHistoricoRefPes::data(const QModelIndex& indice, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return texto(coluna(indice.column()), QIdentityProxyModel::data(indice, Qt::EditRole));
    case Qt::BackgroundRole:
        return mudou(indice) ? QVariant(QBrush(Qt::yellow)) : QVariant();
    case Qt::ForegroundRole:
        return mudou(indice) ? QVariant(QBrush(Qt::red)) : QVariant();
    default:
        return QIdentityProxyModel::data(indice, role);
    }
}

QVariant ModeloHistoricoRefPes::headerData(int secao, Qt::Orientation orientacao, int role) const {
    if (orientacao == Qt::Horizontal && role == Qt::DisplayRole)
        if (const ColunaHistorico* desc = descricao(coluna(secao)))
            return QString(desc->titulo);
    return QIdentityProxyModel::headerData(secao, orientacao, role);
}

void ModeloHistoricoRefPes::defineLarguras(QTableView& grade) const {
    const int caractere = grade.fontMetrics().averageCharWidth();
    for (int secao = 0; secao < columnCount(); ++secao)
        if (const ColunaHistorico* desc = descricao(coluna(secao)))
            grade.setColumnWidth(secao, std::min(desc->largura, 60) * caractere + 12);
}

} // namespace quiral
