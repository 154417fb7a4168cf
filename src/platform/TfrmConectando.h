#pragma once

#include "AvisoConexao.h"

#include <QFrame>
#include <memory>

namespace quiral {

// The small window "Conectando ao servidor…" with the server's name under it, centred on the
// screen.
class TfrmConectando : public QFrame {
public:
    explicit TfrmConectando(const QString& servidor);

    // Shows the window and has it painted before the caller blocks the event loop.
    void mostraJa();
};

// The real notice: the window for as long as the connection is being made. While it is painted,
// waiting events run, and one of them may connect too: the window stays until the first notice ends.
class JanelaAvisoConexao : public AvisoConexao {
public:
    void mostra(const QString& servidor) override;
    void fecha() override;

private:
    std::unique_ptr<TfrmConectando> janela_;
    int abertos_ = 0;
};

} // namespace quiral
