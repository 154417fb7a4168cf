#pragma once

#include <QDateTime>
#include <QString>
#include <variant>

namespace quiral {

// Synthetic node kinds (tpSint).
enum TipoSintetico : quint8 {
    sintFaixa = 0,
    sintPessoas = 1,
    sintVeiculos = 2,
    sintVeiculo = 3,
    sintProprietario = 4,
    sintDetran = 9,
};

// A band, a "Pessoas"/"Veículos" group or a sub-group of a vehicle request.
struct TDadosSint {
    QString caption;
    quint8 tpSint = sintFaixa;
    QDateTime dhMaisAntiga;
    int cdFaixaHora = 0;
    int flOrdem = 0;
};

// A request.
struct TDadosSolic {
    int cdAlvo = 0;
    QString dsAlvo;
    QString nrCGCCPF;
    int cdPropVeic = 0;
    QString dsNomePropVeic;
    int cdSolPesq = 0;
    int stSolPesq = 0;
    QString dsStSolPesq;
    int cdPAS = 0;
    QString dsPAS;
    int CdCli = 0;
    QString DsNomeCli;
    QDateTime DhSolPesq;
    bool flEnviaResultPesq = false;
    int cdOp = 0;
    int cdFaixaHora = 0;
    QString dsFaixaHora;
    qint16 flTipoPesq = 0;
    qint16 vlQtMinRefPessoais = 0;
    qint16 tlRefPessoaisPositivas = 0;
};

// A research item.
struct TDadosPesq {
    int cdAlvo = 0;
    bool flProprietario = false;
    QString dsAlvo;
    int cdPesq = 0;
    int cdSolPesq = 0;
    int cdPAS = 0;
    QString dsPAS;
    int TpPesq = 0;
    QString dsTpPesq;
    int stPesq = 0;
    QString dsStPesq;
    int cdOpAtual = 0;
    QString dsNomeAcesso;
    int CdCli = 0;
    QString DsNomeCli;
    QDateTime DhSolPesq;
    bool flEnviaResultPesq = false;
    int cdOp = 0;
    QString nrCGCCPF;
    qint16 vlQtMinRefPessoais = 0;
    qint16 tlRefPessoaisPositivas = 0;
};

enum class TipoNo : quint8 { Sintetico = 0, Solicitacao = 1, Pesquisa = 2 };

// What every node of the request tree carries: its kind, its record and its image index, which
// doubles as the node's state for the actions' enable rules.
struct TDadosNo {
    std::variant<TDadosSint, TDadosSolic, TDadosPesq> dados;
    int imageIndex = -1;

    TipoNo tipo() const { return static_cast<TipoNo>(dados.index()); }
};

// Image indexes of the tree.
namespace imagem {
constexpr int nenhuma = -1;
constexpr int pessoas = 1;
constexpr int veiculos = 2;
constexpr int proprietario = 3;
constexpr int veiculo = 4;
constexpr int solicitacaoStatus0 = 5; // 5..8 for statuses 0..3
constexpr int pesquisaLivre = 9;
constexpr int pesquisaMinha = 10;
constexpr int pesquisaOutro = 11;
constexpr int pesquisaAprovada = 12;
constexpr int pesquisaNaoIndicada = 13;
constexpr int solicitacaoTerminada = 14;
constexpr int solicitacaoNegativada = 15;
constexpr int detran = 19;
// Bands by flOrderBy 0..5.
constexpr int faixa[6] = {23, 24, 25, 27, 26, 28};
} // namespace imagem

} // namespace quiral
