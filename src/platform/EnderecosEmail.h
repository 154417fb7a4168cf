#pragma once

#include <QString>
#include <QStringList>

namespace quiral {

// A list of recipients parted into what may go to the mail client and what may not.
struct EnderecosSeparados {
    QStringList aceitos;
    QStringList recusados;
};

// True for an address of the plain form local part, "@", domain: nothing that the mail client's
// command line, its mailto address or its compose string could read as more than an address.
bool enderecoAceito(const QString& endereco);

// Splits a list separated by ";"; blanks around each address are dropped and empty items skipped.
EnderecosSeparados separaEnderecos(const QString& lista);

// The address as it can be shown on one line: control characters become a replacement mark.
QString enderecoLegivel(const QString& endereco);

} // namespace quiral
