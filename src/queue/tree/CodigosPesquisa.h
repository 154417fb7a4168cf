#pragma once

#include <QString>

namespace quiral {

// Texts of the request status (stSolPesq 0..8).
QString textoStSolPesq(int status);
// Item status text; a reserved item held by someone else reads differently.
QString textoStPesq(int status, bool reservadaPorMim);

} // namespace quiral
