#pragma once

#include <QString>
#include <array>

namespace quiral {

// What the operator chose in the filter dialog, kept by the main window from one filter to the next.
// Before the first filter nothing is shown: no family, no status, no name range, no client or group;
// the other choices hold the dialog's own defaults.
struct CriteriosFiltro {
    enum ModoInclusao { Somente = 0, Exceto = 1, Indiferente = 2 };

    QString alfaIni;
    QString alfaFim;
    bool exibeVeiculos = false;
    bool exibePessoas = false;
    // Request statuses 0 to 5.
    std::array<bool, 6> status{};
    // "Novo", "00:30:00", "01:00:00", "01:30:00", "02:00:00": band codes 21 to 25.
    std::array<bool, 5> faixasNormais{true, true, true, true, true};
    // The cdFaixa of each checked express box, in box order; 0 for a box unchecked or missing.
    std::array<int, 10> faixasExpressas{};
    bool pesqExpirados = true;
    bool pesqExpressa = true;
    bool pesqNormal = true;
    bool pesqNormalVal = true;
    bool pesqExpressaVal = true;
    bool pesqExpiradosVal = true;
    // Client codes joined with ", ".
    QString clientes;
    int modoClientes = Somente;
    // Profile group codes joined with ", ".
    QString gruposPAS;
    int modoGruposPAS = Indiferente;
    int modoWeb = Exceto;
};

} // namespace quiral
