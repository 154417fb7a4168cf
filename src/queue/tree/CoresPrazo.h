#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <vector>

namespace quiral {

namespace db {
class Query;
}

// One row of FaixasPesquisa: the express bands, limits in whole minutes, both inclusive.
struct FaixaExpressa {
    int cdSeq = 0;
    int cdFaixa = 0;
    int nrTempoIni = 0;
    int nrTempoFim = 0;
    int flTipoPesq = 0;
    QColor cor;
};

// The band an express request falls in: its position and colour, 0 and black when none.
struct FaixaEncontrada {
    int cdSeq = 0;
    QColor cor = Qt::black;
};

// The colours of the deadline scale.
namespace corPrazo {
constexpr QColor cinza{160, 160, 164};
constexpr QColor roxo{128, 0, 128};
constexpr QColor fucsia{255, 0, 255};
constexpr QColor azul{0, 0, 255};
constexpr QColor vermelho{255, 0, 0};
constexpr QColor preto{0, 0, 0};
constexpr QColor branco{255, 255, 255};
} // namespace corPrazo

// A step of the scale of normal and expired requests: from this elapsed time on, this colour.
struct DegrauPrazo {
    const char* inicio;
    QColor cor;
};

constexpr DegrauPrazo degrausPrazo[] = {
    {"00:00:00", corPrazo::cinza}, {"00:30:00", corPrazo::roxo},     {"01:00:00", corPrazo::fucsia},
    {"01:30:00", corPrazo::azul},  {"02:00:00", corPrazo::vermelho},
};

// Request types as FiltraCor reads them (flTipoPesq, or a band's flOrderBy).
constexpr int tipoExpirado = 0;
constexpr int tipoExpressa = 1;
constexpr int tipoNormal = 2;

// A colour stored as 0x00BBGGRR.
QColor corDeBgr(qint64 bgr);
// Every row of the open query on FaixasPesquisa, in its order.
std::vector<FaixaExpressa> leFaixasExpressas(const db::Query& query);
// The first band whose limits hold the minutes.
FaixaEncontrada BuscaFaixaExpressa(const std::vector<FaixaExpressa>& faixas, int minutos);

// Time elapsed since the moment as "hh:mm:ss" (modulo a day); "23:59:59" for a moment more than
// two hours ahead of the server.
QString CalculaHora(const QDateTime& momento, const QDateTime& agoraServidor);
// Whole minutes between the moment and the server's time.
int CalculaMinutos(const QDateTime& momento, const QDateTime& agoraServidor);
// The deadline colour of a request of the type placed at the moment.
QColor FiltraCor(int tipo, const QDateTime& momento, const QDateTime& agoraServidor,
                 const QDateTime& agoraEstacao, const std::vector<FaixaExpressa>& faixas);

} // namespace quiral
