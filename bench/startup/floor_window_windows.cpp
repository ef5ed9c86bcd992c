// The floor of the Windows start-up benchmark: the least that a Windows API window with decybel's
// controls costs. A window of the same class of styles, 410 x 279 yellow client area, the same
// ten edit fields, twenty-two labels, the button, the menu and the six fonts, created straight
// from literals with no calculator, no form tables and no keyboard rules; closing it ends it.
// For the keystroke benchmark the result field and the four share fields show what the first
// field holds, as decybel's result and shares follow a level typed there (the least such a
// keystroke can cost: five texts set and drawn).
#include <windows.h>

namespace {

// One brush serves both the window class background and the labels, so wWinMain creates it before
// registering the class, and it lives until the process ends.
HBRUSH yellow;
// Null until the first control exists, so notifications sent while that control is being created
// match nothing in Proc.
HWND firstField;
HWND shownFields[5];  // the result and share fields

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Labels ask for their colours here. The returned brush fills the control and SetBkColor
        // fills behind the letters; without both, a label would show patches of another colour.
        // Enabled edit fields send a different message and keep the system colours.
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 0));
            return reinterpret_cast<LRESULT>(yellow);
        case WM_COMMAND:
            // Setting a shown field's text raises EN_CHANGE for that field too; the handle test
            // stops those from starting another round.
            if (HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == firstField) {
                // Holds 63 characters and the terminator; longer text is copied cut short.
                wchar_t text[64] = {};
                GetWindowTextW(firstField, text, 64);
                for (HWND shown : shownFields) SetWindowTextW(shown, text);
            }
            return 0;
        // Posting the quit message makes GetMessageW return 0, which ends the loop in wWinMain.
        case WM_CLOSE: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The negated height asks for a character height without internal leading, so 16 becomes -16; a
// positive value would mean the whole cell and give smaller letters.
HFONT Font(int height, bool bold, BYTE charset, const wchar_t* face) {
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, charset, 0, 0, 0, 0,
                       face);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    yellow = CreateSolidBrush(RGB(255, 255, 0));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = yellow;
    windowClass.lpszClassName = L"Floor";
    RegisterClassExW(&windowClass);

    HMENU bar = CreateMenu();
    HMENU dropDown = CreatePopupMenu();
    AppendMenuW(dropDown, MF_STRING | MF_CHECKED, 1, L"&SUMA poziom\x00f3w d\x017awi\x0119ku ");
    AppendMenuW(dropDown, MF_STRING, 2, L"\x015a&REDNIA logarytmiczna");
    // A hex escape swallows every hex digit after it, and the d and e of "dem" are such digits.
    // Closing the literal after \x0119 ends the escape; the pieces are then joined into one wide
    // string.
    AppendMenuW(dropDown, MF_STRING, 3,
                L"&EMISJA = IMISJA skorygowana wzgl\x0119"
                "dem T\x0141"
                "A");
    AppendMenuW(dropDown, MF_STRING, 4,
                L"&PROPAGACJA ha\x0142"
                "asu (model uproszczony)");
    AppendMenuW(dropDown, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(dropDown, MF_STRING, 6, L"&Koniec");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown), L"&Funkcja");

    // With no sizing border or maximize box the size stays fixed. WS_VISIBLE is left out so that
    // the controls exist before the window is shown.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT outer{0, 0, 410, 279};
    // Grows the client rectangle to the outer one, TRUE counting the menu bar. Left and top turn
    // negative, hence the subtractions below: with 3-pixel side borders, 413 - (-3) = 416 wide.
    AdjustWindowRectEx(&outer, style, TRUE, 0);
    HWND window = CreateWindowExW(0, L"Floor", L"Tonvarek - Brezlak  - v.1", style, 769, 289,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr, bar,
                                  instance, nullptr);

    const HFONT a = Font(16, true, EASTEUROPE_CHARSET, L"Arial");
    const HFONT b = Font(16, false, DEFAULT_CHARSET, L"Arial");
    const HFONT c = Font(21, true, DEFAULT_CHARSET, L"Arial");
    const HFONT d = Font(19, true, EASTEUROPE_CHARSET, L"Arial");
    const HFONT e = Font(11, false, DEFAULT_CHARSET, L"MS Sans Serif");
    const HFONT w = Font(11, false, DEFAULT_CHARSET, L"MS Sans Serif");
    struct Item {
        const wchar_t* kind;
        int x, y, cx, cy;
        HFONT font;
        const wchar_t* text;
    };
    // The order matters: the loop below picks fields by position, entry 0 as the typed field, 4 as
    // the result and 5 to 8 as the shares.
    const Item items[] = {
        {L"EDIT", 144, 80, 73, 27, a, L"0"},
        {L"EDIT", 144, 110, 73, 27, a, L"0"},
        {L"EDIT", 144, 140, 73, 27, a, L"0"},
        {L"EDIT", 144, 170, 73, 27, a, L"0"},
        {L"EDIT", 144, 210, 73, 30, d, L"0"},
        {L"EDIT", 264, 80, 41, 27, a, L"0"},
        {L"EDIT", 264, 110, 41, 27, a, L"0"},
        {L"EDIT", 264, 140, 41, 27, a, L"0"},
        {L"EDIT", 264, 170, 41, 27, a, L"0"},
        {L"BUTTON", 328, 248, 73, 25, w, L"koniec"},
        {L"STATIC", 8, 83, 9, 19, a, L"1"},
        {L"STATIC", 8, 114, 9, 19, a, L"2"},
        {L"STATIC", 8, 142, 9, 19, a, L"3"},
        {L"STATIC", 24, 82, 108, 18, b,
         L"- udzia\x0142 \x017ar\x00f3"
         "d\x0142"
         "a 1"},
        {L"STATIC", 24, 112, 108, 18, b,
         L"- udzia\x0142 \x017ar\x00f3"
         "d\x0142"
         "a 2"},
        {L"STATIC", 24, 142, 108, 18, b,
         L"- udzia\x0142 \x017ar\x00f3"
         "d\x0142"
         "a 3"},
        {L"STATIC", 24, 212, 56, 24, c, L"suma"},
        {L"STATIC", 224, 82, 20, 18, b, L"dB"},
        {L"STATIC", 224, 112, 20, 18, b, L"dB"},
        {L"STATIC", 224, 142, 20, 18, b, L"dB"},
        {L"STATIC", 224, 212, 28, 24, c, L"dB"},
        {L"STATIC", 8, 172, 9, 19, a, L"4"},
        {L"STATIC", 24, 172, 108, 18, b,
         L"- udzia\x0142 \x017ar\x00f3"
         "d\x0142"
         "a 4"},
        {L"STATIC", 224, 172, 20, 18, b, L"dB"},
        {L"STATIC", 264, 50, 47, 18, b, L"udzia\x0142y"},
        {L"STATIC", 264, 212, 53, 24, c, L"100%"},
        {L"STATIC", 312, 82, 14, 18, b, L"%"},
        {L"STATIC", 312, 112, 14, 18, b, L"%"},
        {L"STATIC", 312, 142, 14, 18, b, L"%"},
        {L"STATIC", 312, 172, 14, 18, b, L"%"},
        {L"STATIC", 144, 50, 35, 18, b, L"dane"},
        {L"STATIC", 8, 16, 247, 13, e,
         L"Obliczenie sumy poziom\x00f3w d\x017awi\x0119ku od kilku \x017ar\x00f3"
         "de\x0142: "},
    };
    int created = 0;
    for (const Item& item : items) {
        // Only "EDIT" among the three kinds starts with E.
        const bool edit = item.kind[0] == L'E';
        HWND control =
            CreateWindowExW(edit ? WS_EX_CLIENTEDGE : 0, item.kind, item.text,
                            WS_CHILD | WS_VISIBLE | (edit ? ES_AUTOHSCROLL : 0), item.x, item.y,
                            item.cx, item.cy, window, nullptr, instance, nullptr);
        // A control doesn't own its font, so the handles must outlive it. FALSE skips a redraw, as
        // nothing is visible yet.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(item.font), FALSE);
        if (created == 0) firstField = control;
        // Entries 4 to 8 land in slots 0 to 4.
        if (created >= 4 && created < 9) shownFields[created - 4] = control;
        ++created;
    }
    ShowWindow(window, show);
    // Paints at once instead of when the message queue runs empty.
    UpdateWindow(window);
    SetFocus(firstField);
    // Selects the whole "0", so a first typed 6 gives "6", not "60" or "06".
    SendMessageW(firstField, EM_SETSEL, 0, -1);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Turns key presses into the character messages from which edit fields take their text.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
