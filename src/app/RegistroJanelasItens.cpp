#include "app/RegistroJanelasItens.h"

#include "items/antcrim/TfrmCadAntCrimNew.h"
#include "items/cnh/TfrmCadCNHNew.h"
#include "items/detran/TfrmCadDetranNew.h"
#include "items/recfed/TfrmCadRecFedNew.h"
#include "items/refcom/TfrmCadRefComNew.h"
#include "items/refpes/TfrmCadRefPesNew.h"
#include "queue/tasks/JanelasPesquisa.h"

namespace quiral {

namespace {

template <typename Janela> JanelasPesquisa::Fabrica fabrica(const RecursosJanelaItem& recursos) {
    return [recursos](int cdPesq, int) -> std::unique_ptr<QDialog> {
        auto janela = std::make_unique<Janela>(recursos);
        janela->inicializa(cdPesq);
        return janela;
    };
}

// One window serves the vehicle (3) and its owner (4), in the mode of the item's kind.
JanelasPesquisa::Fabrica fabricaDetran(const RecursosJanelaItem& recursos) {
    return [recursos](int cdPesq, int tpPesq) -> std::unique_ptr<QDialog> {
        auto janela = std::make_unique<TfrmCadDetranNew>(recursos, tpPesq);
        janela->inicializa(cdPesq);
        return janela;
    };
}

} // namespace

void registraJanelasItens(JanelasPesquisa& janelas, const RecursosJanelaItem& recursos) {
    janelas.registra(0, fabrica<TfrmCadRefPesNew>(recursos));
    janelas.registra(1, fabrica<TfrmCadRefComNew>(recursos));
    janelas.registra(2, fabrica<TfrmCadAntCrimNew>(recursos));
    janelas.registra(3, fabricaDetran(recursos));
    janelas.registra(4, fabricaDetran(recursos));
    janelas.registra(5, fabrica<TfrmCadCNHNew>(recursos));
    janelas.registra(6, fabrica<TfrmCadRecFedNew>(recursos));
}

} // namespace quiral
