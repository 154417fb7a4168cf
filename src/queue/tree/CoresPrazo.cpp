/*
 * Picks the text colour of a request from how long it has waited. FiltraCor first makes red any
 * request from an earlier day placed at least two hours before the workstation's midnight.
 * Otherwise, normal and expired requests take the last step of degrausPrazo that their elapsed
 * "hh:mm:ss" reaches. Express requests take the colour of the FaixasPesquisa band, read by
 * leFaixasExpressas, that holds their elapsed minutes. Elapsed time is measured against the
 * server's clock; the day is judged by the workstation's.
 */
#include "queue/tree/CoresPrazo.h"

#include "db/Query.h"

#include <QTime>
#include <cstdlib>

namespace quiral {

namespace {

// 7,200,000 ms; the limit for both the earlier-day test and CalculaHora's ahead-of-server case.
constexpr qint64 msDuasHoras = 2 * 60 * 60 * 1000;
constexpr qint64 segundosDia = 24 * 60 * 60;

// The value of a named column in a row; NULL when the column is absent.
db::Field campo(const db::ResultSet& resultado, qsizetype linha, const QString& coluna) {
    const qsizetype c = resultado.columnIndex(coluna);
    return db::Field(c < 0 ? QVariant() : resultado.value(linha, c));
}

int inteiro(const db::ResultSet& resultado, qsizetype linha, const QString& coluna) {
    return static_cast<int>(campo(resultado, linha, coluna).asInteger());
}

// A request placed on an earlier day more than two hours before today's midnight.
bool deDiaAnterior(const QDateTime& momento, const QDateTime& agoraEstacao) {
    QDateTime meiaNoite = agoraEstacao;
    meiaNoite.setTime(QTime(0, 0));
    // Example: placed at 21:00 yesterday is 3 h before midnight, so it is red; placed at 23:00
    // yesterday is 1 h, so it is not. A later date gives a negative distance and is never caught
    // here.
    return momento.date() != agoraEstacao.date() && momento.msecsTo(meiaNoite) >= msDuasHoras;
}

QColor corDoDegrau(const QString& decorrido) {
    // The comparison is textual, which orders correctly only because every text is zero-padded
    // "hh:mm:ss" and the steps ascend: "01:10:00" passes "01:00:00" but not "01:30:00", so it is
    // fucsia.
    QColor cor = degrausPrazo[0].cor;
    for (const DegrauPrazo& degrau : degrausPrazo)
        if (decorrido >= QLatin1String(degrau.inicio))
            cor = degrau.cor;
    return cor;
}

QColor corExpressa(int minutos, const std::vector<FaixaExpressa>& faixas) {
    const FaixaEncontrada faixa = BuscaFaixaExpressa(faixas, minutos);
    // Band positions 1 to 10 use the band's colour; no band found (cdSeq 0) or any other position
    // gives blue.
    return faixa.cdSeq >= 1 && faixa.cdSeq <= 10 ? faixa.cor : corPrazo::azul;
}

} // namespace

QColor corDeBgr(qint64 bgr) {
    // The low byte is red: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::vector<FaixaExpressa> leFaixasExpressas(const db::Query& query) {
    const db::ResultSet& r = query.result();
    std::vector<FaixaExpressa> faixas;
    // Rows keep the query's order, which decides which band BuscaFaixaExpressa finds first when
    // bands overlap.
    for (qsizetype linha = 0; linha < r.rowCount(); ++linha)
        faixas.push_back({inteiro(r, linha, "cdSeq"), inteiro(r, linha, "cdFaixa"),
                          inteiro(r, linha, "nrTempoIni"), inteiro(r, linha, "nrTempoFim"),
                          inteiro(r, linha, "flTipoPesq"),
                          corDeBgr(campo(r, linha, "cdCorFaixa").asInteger())});
    return faixas;
}

FaixaEncontrada BuscaFaixaExpressa(const std::vector<FaixaExpressa>& faixas, int minutos) {
    for (const FaixaExpressa& f : faixas)
        if (minutos >= f.nrTempoIni && minutos <= f.nrTempoFim)
            return {f.cdSeq, f.cor};
    return {};
}

QString CalculaHora(const QDateTime& momento, const QDateTime& agoraServidor) {
    const qint64 adiante = agoraServidor.msecsTo(momento);
    // More than two hours in the future gives "23:59:59", which lands on the red step.
    if (adiante > msDuasHoras)
        return "23:59:59";
    // The absolute value lets a moment up to two hours ahead count as elapsed. The modulo wraps
    // days: 25 h elapsed gives "01:00:00".
    const qint64 segundos = (std::llabs(adiante) / 1000) % segundosDia;
    return QTime(0, 0).addSecs(static_cast<int>(segundos)).toString("hh:mm:ss");
}

int CalculaMinutos(const QDateTime& momento, const QDateTime& agoraServidor) {
    // Truncated toward zero: 90 seconds either side gives 1.
    return static_cast<int>(std::llabs(agoraServidor.msecsTo(momento)) / 60000);
}

QColor FiltraCor(int tipo, const QDateTime& momento, const QDateTime& agoraServidor,
                 const QDateTime& agoraEstacao, const std::vector<FaixaExpressa>& faixas) {
    // The earlier-day test comes first, so it overrides every type.
    if (deDiaAnterior(momento, agoraEstacao))
        return corPrazo::vermelho;
    switch (tipo) {
    case tipoExpirado:
    case tipoNormal:
        return corDoDegrau(CalculaHora(momento, agoraServidor));
    case tipoExpressa:
        return corExpressa(CalculaMinutos(momento, agoraServidor), faixas);
    default:
        return corPrazo::preto;
    }
}

} // namespace quiral
