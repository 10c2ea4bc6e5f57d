// Command ids, request codes and resource numbers of the application.
#pragma once

#include <wx/defs.h>

namespace orv::app {

// Menu identifiers must stay below 32767. Framework commands use the document framework's
// own identifiers; the program's commands are numbered 10000 below their resource numbers
// (Solve Power Flow 22784 for 32784), the bar toggles 30000 below theirs.
enum FrameworkCommand : int {
    ID_FILE_NEW = wxID_NEW,
    ID_FILE_OPEN = wxID_OPEN,
    ID_FILE_CLOSE = wxID_CLOSE,
    ID_FILE_SAVE = wxID_SAVE,
    ID_FILE_SAVE_AS = wxID_SAVEAS,
    ID_FILE_PRINT_SETUP = wxID_PRINT_SETUP,
    ID_FILE_PRINT = wxID_PRINT,
    ID_FILE_PRINT_PREVIEW = wxID_PREVIEW,
    ID_EDIT_COPY = wxID_COPY,
    ID_EDIT_CUT = wxID_CUT,
    ID_EDIT_PASTE = wxID_PASTE,
    ID_EDIT_UNDO = wxID_UNDO,
    ID_APP_ABOUT = wxID_ABOUT,
    ID_APP_EXIT = wxID_EXIT,
    ID_HELP_INDEX = wxID_HELP_INDEX,
    ID_VIEW_TOOLBAR = 29392,
    ID_VIEW_STATUS_BAR = 29393,
    ID_WINDOW_NEW = 27648,  // Window > New Window: another window on the same document
};

// Status bar indicators.
enum Indicator : int {
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
};

// Tool commands: three ranges; 22791 and 22793 lie inside them and do nothing.
enum ToolCommand : int {
    ID_TOOL_BUS_VERTICAL = 22771,
    ID_TOOL_LINE = 22772,
    ID_TOOL_GENERATOR = 22773,
    ID_TOOL_LOAD = 22774,
    ID_TOOL_SHUNT = 22775,
    ID_TOOL_SELECTION = 22776,
    ID_TOOL_FIXED_TAP = 22789,
    ID_TOOL_SVC = 22790,
    ID_TOOL_REGULATING = 22792,
    ID_TOOL_CAPACITOR = 22794,
    ID_TOOL_SYNC_COMPENSATOR = 22795,
    ID_TOOL_REACTOR = 22796,
    ID_TOOL_FREE_DASHED_LINE = 22802,
    ID_TOOL_FREE_TEXT = 22803,
    ID_TOOL_ARROWED_LINE = 22804,
    ID_TOOL_BUS_HORIZONTAL = 22805,
    ID_TOOL_VAR_CAPACITOR_BANK = 22806,
    ID_TOOL_VAR_REACTOR_BANK = 22807,

    ID_TOOL_RANGE1_FIRST = 22771,
    ID_TOOL_RANGE1_LAST = 22776,
    ID_TOOL_RANGE2_FIRST = 22789,
    ID_TOOL_RANGE2_LAST = 22796,
    ID_TOOL_RANGE3_FIRST = 22802,
    ID_TOOL_RANGE3_LAST = 22807,
};

// Commands of the diagram view and the application.
enum AppCommand : int {
    ID_VIEW_TOOLS_PALETTE = 22779,
    ID_SOLVE_POWER_FLOW = 22784,
    ID_EXPORT_PICTURE = 22786,
    ID_FORMAT_BACKGROUND_COLOR = 22799,
    ID_FORMAT_FONT_AND_COLOR = 22800,
    ID_REMOTE_CONNECT = 22812,
    ID_RESULTS_TABLE = 22813,
    ID_EXPORT_IEEE_CDF = 22821,
    ID_VOLTAGE_PROFILES = 22822,
    ID_GENERATE_GRAPH_FROM_FILE = 22823,
    ID_RESULTS_PREVIEW = 22834,
    ID_TRANSFER_CAPABILITY = 22836,
    ID_SUPPLEMENTARY_MOTION_SENSITIVITY = 22844,
    ID_BUS_SENSITIVITY_FACTORS = 22845,
    ID_POWER_TRANSFER_DISTRIBUTION = 22851,
    ID_HELP_CONTENTS = 22853,
    ID_HELP_SEARCH = 22855,
    ID_FILE_RECENT_MENU = 22999,  // the submenu holding the recent-file list
};

// Element context menu.
enum ElementCommand : int {
    ID_ELEMENT_DISCONNECT = 23000,
    ID_ELEMENT_ON_OFF = 23001,
    ID_ELEMENT_DELETE = 23002,
    ID_ELEMENT_PROPERTIES = 23003,
    ID_ELEMENT_FORMAT = 23004,
};

// Commands of the report window.
enum ReportCommand : int {
    ID_VIEW_PREVIOUS_PAGE = 22896,
    ID_VIEW_LAST_PAGE = 22897,
    ID_VIEW_GO_TO_PAGE = 22898,
    ID_VIEW_PAGE_BOTTOM = 22900,
    ID_VIEW_MOVE_UP = 22901,
    ID_VIEW_MOVE_DOWN = 22902,
    ID_VIEW_MOVE_LEFT = 22903,
    ID_VIEW_MOVE_RIGHT = 22904,
    ID_VIEW_NEXT_PAGE = 22905,
    ID_VIEW_FIRST_PAGE = 22906,
    ID_VIEW_PAGE_TOP = 22907,
    ID_VIEW_PAGE_LEFT_END = 22908,
    ID_VIEW_PAGE_RIGHT_END = 22909,
    ID_FILE_PRINT_DIRECT = 27608,  // printing without the print dialog (no menu item)
};

// Cursor resources of the tools.
enum CursorResource : int {
    IDC_SELECTION = 104,
    IDC_BUS_VERTICAL = 133, IDC_BUS_VERTICAL_DARK = 184,
    IDC_LINE = 137, IDC_LINE_DARK = 191,
    IDC_GENERATOR = 139, IDC_GENERATOR_DARK = 190,
    IDC_LOAD = 142, IDC_LOAD_DARK = 192,
    IDC_SHUNT = 145, IDC_SHUNT_DARK = 194,
    IDC_FIXED_TAP = 173, IDC_FIXED_TAP_DARK = 197,
    IDC_SVC = 167, IDC_SVC_DARK = 198,
    IDC_REGULATING = 174, IDC_REGULATING_DARK = 199,
    IDC_CAPACITOR = 170, IDC_CAPACITOR_DARK = 186,
    IDC_SYNC_COMPENSATOR = 166, IDC_SYNC_COMPENSATOR_DARK = 196,
    IDC_REACTOR = 172, IDC_REACTOR_DARK = 193,
    IDC_FREE_DASHED_LINE = 177, IDC_FREE_DASHED_LINE_DARK = 188,
    IDC_FREE_TEXT = 178, IDC_FREE_TEXT_DARK = 189,
    IDC_ARROWED_LINE = 180, IDC_ARROWED_LINE_DARK = 187,
    IDC_BUS_HORIZONTAL = 181, IDC_BUS_HORIZONTAL_DARK = 185,
    IDC_VAR_CAPACITOR_BANK = 208, IDC_VAR_CAPACITOR_BANK_DARK = 207,
    IDC_VAR_REACTOR_BANK = 209, IDC_VAR_REACTOR_BANK_DARK = 210,
};

// Mouse key-state flags of the edit events.
enum MouseKeyFlag : unsigned {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

inline constexpr int kDiagramWidth = 2000;
inline constexpr int kDiagramHeight = 2000;

}  // namespace orv::app
