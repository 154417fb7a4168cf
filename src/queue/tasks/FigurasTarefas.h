#pragma once

#include <QIcon>

namespace quiral {

// The pictures of the task panel's buttons, drawn here so they need no image files.
QIcon figuraOrdemNome(bool crescente);
QIcon figuraOrdemData();
QIcon figuraMinhasPesquisas();
// The mark of the sorted column's header: a triangle pointing up (ascending) or down.
QIcon figuraColunaOrdenada(bool crescente);

} // namespace quiral
