/*
 * Chooses access keys in one greedy pass over the captions, then builds the marked texts from the
 * positions it returns, so both functions agree on the letter.
 */
#include "ui/access_keys.h"

#include <array>

namespace decybel {

namespace {

// The key an ASCII letter or digit stands for, or 0 for every other character (accented
// letters included: they cannot be typed as access keys on every keyboard).
char KeyOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') return static_cast<char>(u - u'a' + 'A');
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) return static_cast<char>(u);
    return 0;
}

}  // namespace

std::vector<qsizetype> AccessKeyPositions(const QStringList& captions) {
    // Indexed by the upper-case code from KeyOf, always below 128, and shared by all captions:
    // after "SUMA" takes S, "SREDNIA" moves on to R.
    std::array<bool, 128> taken{};
    std::vector<qsizetype> positions;
    positions.reserve(captions.size());
    for (const QString& caption : captions) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const char key = KeyOf(caption[i]);
            if (key != 0 && !taken[static_cast<unsigned char>(key)]) {
                taken[static_cast<unsigned char>(key)] = true;
                found = i;
                break;
            }
        }
        // Pushed even when -1, since WithAccessKeys looks positions up by item number.
        positions.push_back(found);
    }
    return positions;
}

QStringList WithAccessKeys(const QStringList& captions) {
    const std::vector<qsizetype> positions = AccessKeyPositions(captions);
    QStringList marked;
    marked.reserve(captions.size());
    for (qsizetype item = 0; item < captions.size(); ++item) {
        const QString& caption = captions[item];
        QString text;
        text.reserve(caption.size() + 2);
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // A position of -1 matches no index, so that caption gets no marker. Keys are letters
            // or digits, so no character is both marked and doubled.
            if (i == positions[static_cast<std::size_t>(item)]) text += u'&';
            if (caption[i] == u'&') text += u'&';
            text += caption[i];
        }
        marked.push_back(text);
    }
    return marked;
}

}  // namespace decybel
