// notification_codes.h: the owner-notification protocol's constants: notification codes, edit
// phases and flags, append modes.
#pragma once

#include <cstdint>

namespace tabrix {

// Codes in the high word of the wParam of every owner notification (WM_COMMAND, low word the
// grid's control id). No code lies between GRIDN_ROWRESIZE and GRIDN_CAPTIONDOUBLECLICK.
constexpr int32_t GRIDN_CELLSELECT = 0xF001;
constexpr int32_t GRIDN_CELLDOUBLECLICK = 0xF002;
constexpr int32_t GRIDN_CELLEDIT = 0xF003;
constexpr int32_t GRIDN_COLUMNMOVE = 0xF004;
constexpr int32_t GRIDN_COLUMNRESIZE = 0xF005;
constexpr int32_t GRIDN_CAPTIONCLICK = 0xF006;
constexpr int32_t GRIDN_ROWRESIZE = 0xF007;
constexpr int32_t GRIDN_CAPTIONDOUBLECLICK = 0xF009;
constexpr int32_t GRIDN_AUTOREFRESH = 0xF00A;
constexpr int32_t GRIDN_RECORDAPPEND = 0xF00B;
constexpr int32_t GRIDN_FOOTERCLICK = 0xF00C;
constexpr int32_t GRIDN_FOOTERDOUBLECLICK = 0xF00D;

// The phases of an in-cell edit (TxCellEditEvent::EditMode).
constexpr int32_t EDITMODE_START = 1;         // about to start; no editor exists yet
constexpr int32_t EDITMODE_CREATED = 2;       // the editor was created and filled
constexpr int32_t EDITMODE_CLOSE = 3;         // about to be closed with its value
constexpr int32_t EDITMODE_CANCEL = 4;        // about to be cancelled
constexpr int32_t EDITMODE_SHOW = 5;          // the editor is about to be shown and focused
constexpr int32_t EDITMODE_END = 6;           // the edit has ended; the editor is still shown
constexpr int32_t EDITMODE_VALUEWRITTEN = 7;  // the editor value was written into the column

// Bits of TxCellEditEvent::EditFlags, which the owner may change.
constexpr uint32_t EDITFLAG_WRITEBACK = 1;
constexpr uint32_t EDITFLAG_FILLEDITOR = 2;

// The modes of the RECORDAPPEND notification (TxRecordAppendEvent::Mode).
constexpr int32_t APPENDMODE_REQUEST = 1;   // about to append; a logic FALSE answer refuses
constexpr int32_t APPENDMODE_APPENDED = 2;  // the server appended a record
constexpr int32_t APPENDMODE_FAILED = 3;    // the server's append failed

}  // namespace tabrix
