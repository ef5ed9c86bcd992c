// The automatic access keys of one menu level: the underlined letter that picks an item.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace decybel {

// For the captions of one menu level, in menu order: the index into each caption of its access
// key, or -1 for none. Each item takes the first character that, with a to z put in upper case,
// is one of 0 to 9 or A to Z and not yet taken by an earlier item. So "ŚREDNIA" takes its R.
std::vector<qsizetype> AccessKeyPositions(const QStringList& captions);

// The captions with "&" before each access key, as Qt marks them; a literal "&" is doubled.
QStringList WithAccessKeys(const QStringList& captions);

}  // namespace decybel
