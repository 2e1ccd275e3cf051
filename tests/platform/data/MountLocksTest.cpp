#include "platform/data/MountLocks.h"

#include <gtest/gtest.h>

// Lines as /proc/self/mountinfo writes them; the database lies in the folder "office" of each mount.
TEST(MountLocks, TellsTheMountsWhoseLocksStayOnThisComputer) {
    const struct Case {
        const char* line;
        const char* cause; // "" where the locks reach the server
    } cases[] = {
        {"91 29 0:51 / /mnt/s rw,relatime shared:45 - cifs //srv/office rw,vers=3.1.1,cache=strict,uid=1000,"
         "soft,mapposix,rsize=4194304",
         ""},
        {"91 29 0:51 / /mnt/s rw,relatime shared:45 - cifs //srv/office rw,vers=3.1.1,cache=strict,nobrl,soft",
         "nobrl"},
        {"91 29 0:51 / /mnt/s rw,relatime - smb3 //srv/office rw,vers=3.0,nolock", "nolock"},
        {"92 29 0:52 / /mnt/s rw,relatime shared:46 - nfs4 srv:/export rw,vers=4.2,rsize=1048576,hard,proto=tcp,"
         "timeo=600,retrans=2,sec=sys,clientaddr=10.0.0.2,local_lock=none,addr=10.0.0.1",
         ""},
        {"92 29 0:52 / /mnt/s rw,relatime - nfs srv:/export rw,vers=3,hard,nolock,proto=tcp,local_lock=all", "nolock"},
        {"92 29 0:52 / /mnt/s rw,relatime - nfs srv:/export rw,vers=3,hard,proto=tcp,local_lock=all", "local_lock=all"},
        {"92 29 0:52 / /mnt/s rw,relatime - nfs srv:/export rw,vers=3,hard,proto=tcp,local_lock=none", ""},
        {"93 29 0:53 / /mnt/s rw,nosuid,nodev,relatime shared:47 - fuse.sshfs me@srv:/srv rw,user_id=1000",
         "fuse.sshfs"},
        {"94 29 0:54 / /mnt/s rw,nosuid,nodev,relatime shared:48 - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000",
         "fuse.gvfsd-fuse"},
        {"95 29 8:2 / /mnt/s rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro", ""},
        {"96 29 0:30 / /mnt/s rw,nosuid,nodev shared:5 - tmpfs tmpfs rw,size=8040920k", ""},
        {"97 29 8:17 / /mnt/s rw,relatime shared:49 - fuseblk /dev/sdb1 rw,user_id=0,allow_other", ""},
    };
    const QString root = QStringLiteral("25 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n");
    for (const Case& c : cases) {
        const QString mountinfo = root + QString::fromUtf8(c.line) + QLatin1Char('\n');
        const platform::MountLocks found = platform::MountLocksOf(mountinfo, QStringLiteral("/mnt/s/office/db.mdb"));
        EXPECT_EQ(found.mountPoint, QStringLiteral("/mnt/s")) << c.line;
        EXPECT_EQ(found.cause, QString::fromUtf8(c.cause)) << c.line;
        // A folder beside the mount point whose name begins the same is not on the mount.
        EXPECT_EQ(platform::MountLocksOf(mountinfo, QStringLiteral("/mnt/s2/db.mdb")).mountPoint, QStringLiteral("/"));
    }
}

TEST(MountLocks, TheLastOfStackedMountsAndEscapedPathsCount) {
    const QString mountinfo = QStringLiteral("25 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                             "40 25 0:40 / /mnt/our\\040office rw - fuse.sshfs a@b:/x rw\n"
                                             "41 40 0:41 / /mnt/our\\040office rw - cifs //srv/o rw,vers=3.0\n");
    const platform::MountLocks found = platform::MountLocksOf(mountinfo, QStringLiteral("/mnt/our office/db.mdb"));
    EXPECT_EQ(found.fsType, QStringLiteral("cifs"));
    EXPECT_FALSE(found.LocksStayLocal());
    EXPECT_EQ(found.Description(), QStringLiteral("/mnt/our office (//srv/o, cifs)"));
}
