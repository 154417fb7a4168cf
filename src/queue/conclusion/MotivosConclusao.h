#pragma once

#include <QStringList>

namespace quiral {

class TDmPesquisasNew;

// The standard reasons of a refused request, one per refused item and restriction found: the
// conclusion message of the restriction type (or, for criminal records, of the legal
// classification). Empty unless the request was refused. Errors reach the caller.
QStringList motivosConclusao(TDmPesquisasNew& dm, int cdSolPesq);

} // namespace quiral
