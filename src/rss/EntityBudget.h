#pragma once

#include <QStringView>
#include <QXmlStreamEntityDeclarations>

namespace rss {

// What the internal entities of a document would cost when expanded: the number of
// expansions (nested ones included) and the characters they produce. References are counted
// in the raw text, so the figures are an upper bound.
struct EntityUse {
    qint64 expansions = 0;
    qint64 chars = 0;
    bool recursive = false;
};

EntityUse measureEntityUse(const QXmlStreamEntityDeclarations &declarations, QStringView body);

} // namespace rss
