// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

#include "app/fatal_start_up.h"
#include "ui/qt/tapplication.h"
#include "ui/qt/tform1.h"

int main(int argc, char* argv[])
{
    HoldStartUpMessages();
    TApplication application(argc, argv);
    ReleaseStartUpMessages();
    application.Initialize();
    application.CreateForm<TForm1>();
    return application.Run();
}
