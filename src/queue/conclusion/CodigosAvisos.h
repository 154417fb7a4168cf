#pragma once

#include <QtGlobal>

namespace quiral::avisos {

// The profile of the expired-registrations requests.
inline constexpr int perfilExpirados = 821;
// Registration status codes (F_SITUACAOCADASTRAL).
inline constexpr qint16 situacaoIndicado = 2;
inline constexpr qint16 situacaoNaoIndicado = 3;

} // namespace quiral::avisos
