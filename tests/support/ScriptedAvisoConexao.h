#pragma once

#include "platform/AvisoConexao.h"

#include <QApplication>
#include <QCursor>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace quiral::test {

// Writes down every notice of a connection being made: the server it named, whether the busy
// cursor was on, and whether it was closed again.
class ScriptedAvisoConexao : public AvisoConexao {
public:
    struct Aviso {
        QString servidor;
        bool cursorEspera = false;
        bool fechado = false;
    };

    void mostra(const QString& servidor) override {
        const QCursor* cursor = QApplication::overrideCursor();
        avisos_.push_back({servidor, cursor != nullptr && cursor->shape() == Qt::WaitCursor});
    }
    void fecha() override {
        const auto aberto =
            std::find_if(avisos_.rbegin(), avisos_.rend(), [](const Aviso& a) { return !a.fechado; });
        if (aberto != avisos_.rend())
            aberto->fechado = true;
    }

    const std::vector<Aviso>& avisos() const { return avisos_; }
    QStringList servidores() const {
        QStringList nomes;
        for (const Aviso& aviso : avisos_)
            nomes.append(aviso.servidor);
        return nomes;
    }
    // Every notice had the busy cursor and was closed.
    bool todosComCursorEFechados() const {
        return std::all_of(avisos_.begin(), avisos_.end(),
                           [](const Aviso& aviso) { return aviso.cursorEspera && aviso.fechado; });
    }

private:
    std::vector<Aviso> avisos_;
};

} // namespace quiral::test
