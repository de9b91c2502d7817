// The "www." and ".com" helpers of the URL page: they complete a typed
// address, ignoring letter case, and leave it alone when the piece is there.
#pragma once

#include <QString>

#include <optional>

// "www." after the scheme separator, or in front when there is none;
// nothing when the text already starts with it or has it after "/" or "\".
std::optional<QString> InsertWww(const QString& url);

// ".com" at the end; nothing when the text already ends with it or has it
// before "/" or "\".
std::optional<QString> AppendCom(const QString& url);
