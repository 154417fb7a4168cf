#include "app/RegistroJanelasItens.h"

#include "items/antcrim/TfrmCadAntCrimNew.h"
#include "items/cnh/TfrmCadCNHNew.h"
#include "items/detran/TfrmCadDetranNew.h"
#include "items/recfed/TfrmCadRecFedNew.h"
#include "items/refcom/TfrmCadRefComNew.h"
#include "items/refpes/TfrmCadRefPesNew.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "session/TiposPesquisa.h"

#include <stdexcept>

namespace quiral {

namespace {

// From a consultation the window hides what only the queue does and follows the operator's rights.
void abreComo(TfrmCadPesquisa& janela, int cdPesq, const AberturaItem& abertura) {
    janela.inicializa(cdPesq);
    if (abertura.daConsulta)
        janela.abreDaConsulta(abertura.podeEditar, abertura.podeExcluir);
}

template <typename Janela> JanelasPesquisa::Fabrica fabrica(const RecursosJanelaItem& recursos) {
    return [recursos](int cdPesq, int, const AberturaItem& abertura) -> std::unique_ptr<QDialog> {
        auto janela = std::make_unique<Janela>(recursos);
        abreComo(*janela, cdPesq, abertura);
        return janela;
    };
}

// One window serves the vehicle (3) and its owner (4), in the mode of the item's kind.
JanelasPesquisa::Fabrica fabricaDetran(const RecursosJanelaItem& recursos) {
    return [recursos](int cdPesq, int tpPesq, const AberturaItem& abertura) -> std::unique_ptr<QDialog> {
        auto janela = std::make_unique<TfrmCadDetranNew>(recursos, tpPesq);
        abreComo(*janela, cdPesq, abertura);
        return janela;
    };
}

// Every kind of the table has its window: a kind added there and not here stops the build.
JanelasPesquisa::Fabrica fabricaDoTipo(TipoPesquisa tipo, const RecursosJanelaItem& recursos) {
    switch (tipo) {
    case TipoPesquisa::refPessoais:
        return fabrica<TfrmCadRefPesNew>(recursos);
    case TipoPesquisa::refComerciais:
        return fabrica<TfrmCadRefComNew>(recursos);
    case TipoPesquisa::antecedentes:
        return fabrica<TfrmCadAntCrimNew>(recursos);
    case TipoPesquisa::licenciamento:
    case TipoPesquisa::proprietario:
        return fabricaDetran(recursos);
    case TipoPesquisa::cnh:
        return fabrica<TfrmCadCNHNew>(recursos);
    case TipoPesquisa::receitaFederal:
        return fabrica<TfrmCadRecFedNew>(recursos);
    }
    throw std::logic_error("tipo de pesquisa sem janela");
}

} // namespace

void registraJanelasItens(JanelasPesquisa& janelas, const RecursosJanelaItem& recursos) {
    for (const LinhaTipoPesquisa& linha : tiposPesquisa())
        janelas.registra(linha.codigo(), fabricaDoTipo(linha.tipo, recursos));
}

} // namespace quiral
