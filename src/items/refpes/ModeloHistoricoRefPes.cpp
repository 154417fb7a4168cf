/*
 * Wraps a read-only grid model of the personal references change log in an identity proxy that
 * paints changed cells. The colunas table gives each known column its caption and a width in
 * characters, and pairs each current-value column with its previous-value column. On every reset
 * of the source model, marcaMudancas compares each pair cell by cell and stores the results in a
 * flat row-major vector. data() reads that vector for the background and foreground roles and
 * passes every other role through.
 */
#include "items/refpes/ModeloHistoricoRefPes.h"

#include "widgets/LargurasColunas.h"
#include "widgets/ModeloGradeLeitura.h"

#include <QBrush>
#include <QTableView>
#include <algorithm>

namespace quiral {

namespace {

// nome is matched to the query's column names without regard to case. largura is in characters and
// is capped at larguraMaxima when widths are applied.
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

// Wider than this the observations would push the rest of the log out of sight.
constexpr int larguraMaxima = 60;

// This is a case-insensitive linear search. A column missing from the table gives nullptr, so it
// gets no width of its own and no comparison.
const ColunaHistorico* descricao(const QString& nome) {
    for (const ColunaHistorico& coluna : colunas)
        if (nome.compare(QLatin1String(coluna.nome), Qt::CaseInsensitive) == 0)
            return &coluna;
    return nullptr;
}

QString classificacao(const QVariant& valor) {
    static const char* const textos[] = {"Boa", "Aceitável", "Reprovada"};
    const int codigo = valor.toInt();
    // For example, 1 gives Aceitável, while 3 or -1 give an empty text.
    return codigo < 0 || codigo > 2 ? QString() : QString(textos[codigo]);
}

} // namespace

ModeloHistoricoRefPes::ModeloHistoricoRefPes(db::DataSet& historico, QObject* parent)
    : QIdentityProxyModel(parent), origem_(new ModeloGradeLeitura(this)) {
    // PESSOA and PESSOAANT come with the query but are not shown.
    origem_->defineOcultas({"PESSOA", "PESSOAANT"});
    for (const ColunaHistorico& coluna : colunas)
        origem_->defineTitulo(coluna.nome, coluna.titulo);
    // Both classification columns show the word instead of the code, and the comparison uses that
    // word.
    origem_->defineConsulta("FLCLASSIFREF", classificacao);
    origem_->defineConsulta("FLCLASSIFREFANT", classificacao);
    // Before the proxy's own handlers, so the marks are ready when the grid reads the new rows.
    connect(origem_, &QAbstractItemModel::modelReset, this, &ModeloHistoricoRefPes::marcaMudancas);
    origem_->acompanha(historico);
    setSourceModel(origem_);
}

QString ModeloHistoricoRefPes::coluna(int secao) const {
    return origem_->nomeDaSecao(secao);
}

// The values are compared as the grid shows them.
void ModeloHistoricoRefPes::marcaMudancas() {
    const int secoes = origem_->columnCount();
    std::vector<int> anteriores(size_t(secoes), -1);
    // First maps each section to the section of its previous-value column. It stays -1 where the
    // table names none, and such cells are never marked.
    for (int secao = 0; secao < secoes; ++secao)
        if (const ColunaHistorico* desc = descricao(coluna(secao)); desc && desc->anterior)
            anteriores[size_t(secao)] = origem_->secaoDaColuna(desc->anterior);
    // Example: 3 rows and 33 sections give 99 flags, and row 1, section 4 is at 1*33+4 = 37.
    mudancas_.assign(size_t(origem_->rowCount() * secoes), false);
    for (int linha = 0; linha < origem_->rowCount(); ++linha)
        for (int secao = 0; secao < secoes; ++secao)
            if (const int anterior = anteriores[size_t(secao)]; anterior >= 0)
                mudancas_[size_t(linha * secoes + secao)] =
                    origem_->index(linha, secao).data() != origem_->index(linha, anterior).data();
}

bool ModeloHistoricoRefPes::mudou(const QModelIndex& indice) const {
    // Uses the proxy's columnCount, which for an identity proxy equals the source's, so the index
    // matches the layout marcaMudancas wrote.
    return indice.isValid() && mudancas_[size_t(indice.row() * columnCount() + indice.column())];
}

QVariant ModeloHistoricoRefPes::data(const QModelIndex& indice, int role) const {
    switch (role) {
    case Qt::BackgroundRole:
        // Cells that did not change return an empty QVariant, which keeps the grid's default
        // colours.
        return mudou(indice) ? QVariant(QBrush(Qt::yellow)) : QVariant();
    case Qt::ForegroundRole:
        return mudou(indice) ? QVariant(QBrush(Qt::red)) : QVariant();
    default:
        return QIdentityProxyModel::data(indice, role);
    }
}

void ModeloHistoricoRefPes::defineLarguras(QTableView& grade) const {
    // A column missing from the table asks for width 0. For example, DSOBS asks for 254 and is
    // given 60.
    ajustaLargurasColunas(grade, [this](int secao) {
        const ColunaHistorico* desc = descricao(coluna(secao));
        return desc ? std::min(desc->largura, larguraMaxima) : 0;
    });
}

} // namespace quiral
