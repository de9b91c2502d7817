#include "app/UrlButtons.h"

#include "content/Content.h"

namespace {

const QString kWww = QStringLiteral("www.");
const QString kCom = QStringLiteral(".com");

}  // namespace

std::optional<QString> InsertWww(const QString& url)
{
    const QString lower = url.toLower();
    if (lower.startsWith(kWww)) return std::nullopt;
    if (lower.contains(QLatin1Char('/') + kWww) || lower.contains(QLatin1Char('\\') + kWww)) return std::nullopt;
    // SchemePos counts bytes of UTF-8; the separators are ASCII, so the bytes
    // in front of it give its place in the QString.
    const std::string bytes = url.toStdString();
    const int p = SchemePos(bytes);
    if (p == 0) return kWww + url;
    const auto before = QString::fromStdString(bytes.substr(0, static_cast<size_t>(p - 1))).size();
    const auto afterSeparator = before + 3;
    return url.left(afterSeparator) + kWww + url.mid(afterSeparator);
}

std::optional<QString> AppendCom(const QString& url)
{
    if (url.right(kCom.size()).toLower() == kCom) return std::nullopt;
    const QString lower = url.toLower();
    if (lower.contains(kCom + QLatin1Char('/')) || lower.contains(kCom + QLatin1Char('\\'))) return std::nullopt;
    return url + kCom;
}
