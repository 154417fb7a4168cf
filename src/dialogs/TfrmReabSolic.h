#pragma once

#include "session/TiposPesquisa.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

namespace quiral {

// Asks which kinds of research items of a request are reopened. The caller offers the kinds the
// request has; OK needs at least one of them ticked.
class TfrmReabSolic : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReabSolic(QWidget* parent = nullptr);

    // Enables and ticks the box of the item kind (TpPesq 0 to 6); other kinds are ignored.
    void ofereceTipo(int tpPesq);
    bool tipoMarcado(int tpPesq) const;

private:
    void atualizaOk();

    std::array<QCheckBox*, totalTiposPesquisa> caixas_;
    QPushButton* btnOK_;
};

} // namespace quiral
