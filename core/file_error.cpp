/*
 * Turns system error codes, file kinds and size limits into Russian causes, and wraps a cause into
 * a FileError for reading or writing. A code is first classified by DbfOsErrorCause; a code with
 * no class of its own keeps its number in the text.
 */
#include "core/file_error.h"

#include "framework/data/utf8_path.h"

namespace core {

std::string CauseText(int error) {
  switch (DbfOsErrorCause(error)) {
    case DbfOsCause::NoSpace: return "на диске нет места";
    case DbfOsCause::TooLarge: return "файл превысил допустимый размер";
    case DbfOsCause::AccessRefused: return "нет доступа";
    case DbfOsCause::NotFound: return "папка или файл не найдены";
    case DbfOsCause::NameTaken: return "имя уже занято";
    // The code alone does not tell a folder from a device, so the special-file text is used.
    case DbfOsCause::NotRegular: return KindText(DbfFileKind::Special);
    case DbfOsCause::Link: return KindText(DbfFileKind::Link);
    case DbfOsCause::Other: break;
  }
  return "системная ошибка " + std::to_string(error);
}

std::string KindText(DbfFileKind kind) {
  switch (kind) {
    case DbfFileKind::Link: return "это символьная ссылка";
    case DbfFileKind::Directory: return "это папка";
    case DbfFileKind::Special: return "это не обычный файл (канал, устройство или сокет)";
    case DbfFileKind::Missing:
    case DbfFileKind::Regular: break;
  }
  return {};
}

std::string TooLargeText(std::uint64_t limit) {
  constexpr std::uint64_t kMb = 1024 * 1024;
  // Megabytes are used only for whole multiples: 2097152 gives "больше 2 МБ", while 1572864 gives
  // "больше 1536 КБ". Kilobytes are rounded down.
  if (limit >= kMb && limit % kMb == 0) return "больше " + std::to_string(limit / kMb) + " МБ";
  return "больше " + std::to_string(limit / 1024) + " КБ";
}

FileError ReadFailure(const std::filesystem::path& path, const std::string& cause) {
  return FileError("Не удалось прочитать файл " + data::PathText(path) + ": " + cause, cause);
}

FileError WriteFailure(const std::filesystem::path& path, const std::string& cause) {
  return FileError("Не удалось записать файл " + data::PathText(path) + ": " + cause, cause);
}

}  // namespace core
