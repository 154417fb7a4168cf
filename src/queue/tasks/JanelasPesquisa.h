#pragma once

#include "dialogs/RecursosJanelaItem.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>

namespace quiral {

class ModalRunner;

// The registration windows of the item kinds: each kind's window registers how it is made, and
// the queue opens an item without knowing the windows (AbrirJanelaPesquisa).
class JanelasPesquisa {
public:
    // Makes the window of one item, already given the item's code (and the kind, where one window
    // serves several), opened as abertura says.
    using Fabrica =
        std::function<std::unique_ptr<QDialog>(int cdPesq, int tpPesq, const AberturaItem& abertura)>;

    explicit JanelasPesquisa(ModalRunner& modal);

    void registra(int tpPesq, Fabrica fabrica);
    bool temJanela(int tpPesq) const;
    // Opens the item's window modally, without owner, and destroys it when it closes; true when
    // it closed with OK. A kind without a window opens nothing.
    bool abre(int cdPesq, int tpPesq, const AberturaItem& abertura = {});

private:
    ModalRunner& modal_;
    std::map<int, Fabrica> fabricas_;
};

} // namespace quiral
