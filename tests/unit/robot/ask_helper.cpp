// Asks the run-log question the way QUORVAN.EXE does and exits with the answer.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return MessageBoxA(nullptr,
                       "ファイルの処理が完全に成功しなかったみたいです。\n過去数分間のログファイルを表示しますか？",
                       "Quorvanのログファイルの表示", MB_YESNO | MB_ICONINFORMATION);
}
