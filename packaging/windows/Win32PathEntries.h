#pragma once

#include <optional>
#include <string>

// PATH as Windows keeps it: entries joined with ';'. Everything here works on
// the whole text at any length, and every entry it does not name comes back
// exactly as it stood, empty entries and their order included.

// Whether an entry of PATH names `folder`: the same letters in any case, with
// or without a closing '\' and with or without quotes around it.
bool NamesFolder(std::wstring_view entry, std::wstring_view folder);

// `path` with `folder` as its last entry; nothing when an entry names it
// already.
std::optional<std::wstring> WithFolder(const std::wstring& path, const std::wstring& folder);

// `path` without the entries that name `folder`; nothing when none does.
// Undoes WithFolder to the character.
std::optional<std::wstring> WithoutFolder(const std::wstring& path, const std::wstring& folder);
