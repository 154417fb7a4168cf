#pragma once

#include <QString>
#include <functional>

namespace quiral {

class EdicaoEntradas;

// Some kinds have the database copy each saved entry on; the copy is told the entry's key and
// the code a column held before this save, or the word "null" for a new entry or one whose column
// held no whole number.
void replicaGravadas(EdicaoEntradas& edicao, const QString& colunaChave, const QString& colunaAnterior,
                     std::function<void(qint64 chave, const QString& anterior)> replica);

} // namespace quiral
