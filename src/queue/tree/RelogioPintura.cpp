/*
 * Caches the server's time and carries it forward on the workstation clock between readings.
 */
#include "queue/tree/RelogioPintura.h"

#include "data/LeitoresValor.h"
#include "platform/Clock.h"

#include <cstdlib>

namespace quiral {

namespace {
constexpr qint64 validadeLeituraMs = 1000;
}

RelogioPintura::RelogioPintura(db::Connection& conexao, const Clock& relogio)
    : conexao_(conexao), relogio_(relogio) {}

QDateTime RelogioPintura::agoraServidor() {
    const QDateTime agora = relogio_.now();
    // The first call always reads. llabs also forces a reading when the workstation clock moved
    // back. For example, a reading taken 400 ms ago returns that reading + 400 ms.
    const qint64 desdeLeitura = lidoEm_.isValid() ? lidoEm_.msecsTo(agora) : validadeLeituraMs;
    if (std::llabs(desdeLeitura) >= validadeLeituraMs) {
        servidor_ = ServerNow(conexao_, relogio_);
        lidoEm_ = agora;
        return servidor_;
    }
    return servidor_.addMSecs(desdeLeitura);
}

QDateTime RelogioPintura::agoraEstacao() const {
    return relogio_.now();
}

} // namespace quiral
