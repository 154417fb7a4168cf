#pragma once

#include <QIcon>
#include <map>

namespace quiral {

// The tree's image list: one small picture per image index, drawn once.
class ImagensArvore {
public:
    ImagensArvore();
    // A null icon for an index without a picture.
    QIcon icone(int indice) const;

private:
    std::map<int, QIcon> icones_;
};

} // namespace quiral
