#include "platform/data/MountLocks.h"

#include <gtest/gtest.h>

// Mounts at /mnt/s as /proc/self/mountinfo writes them after "rw,relatime", on top of an sshfs mount there, with the
// cause that keeps their locks on this computer, none where they reach the server. The database lies in their folder
// "office"; a folder beside the mount whose name begins the same is not on it.
TEST(MountLocks, TellsTheMountsWhoseLocksStayOnThisComputer) {
    const std::pair<const char*, const char*> cases[] = {
        {"shared:45 - cifs //srv/office rw,vers=3.1.1,cache=strict,uid=1000,soft,mapposix,rsize=4194304", ""},
        {"shared:45 - cifs //srv/office rw,vers=3.1.1,cache=strict,nobrl,soft", "nobrl"},
        {"- smb3 //srv/office rw,vers=3.0,nolock", "nolock"},
        {"shared:46 - nfs4 srv:/export rw,vers=4.2,hard,proto=tcp,clientaddr=10.0.0.2,local_lock=none", ""},
        {"- nfs srv:/export rw,vers=3,hard,nolock,proto=tcp,local_lock=all", "nolock"},
        {"- nfs srv:/export rw,vers=3,hard,proto=tcp,local_lock=all", "local_lock=all"},
        {"- nfs srv:/export rw,vers=3,hard,proto=tcp,local_lock=none", ""},
        {"shared:47 - fuse.sshfs me@srv:/srv rw,user_id=1000", "fuse.sshfs"},
        {"shared:48 - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000", "fuse.gvfsd-fuse"},
        {"shared:1 - ext4 /dev/sda2 rw,errors=remount-ro", ""},
        {"shared:5 - tmpfs tmpfs rw,size=8040920k", ""},
        {"shared:49 - fuseblk /dev/sdb1 rw,user_id=0,allow_other", ""},
    };
    for (const auto& [mount, cause] : cases) {
        const QString mountinfo = QStringLiteral("25 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                                 "90 25 0:50 / /mnt/s rw - fuse.sshfs a@b:/x rw\n"
                                                 "91 90 0:51 / /mnt/s rw,relatime %1\n")
                                      .arg(QString::fromUtf8(mount));
        const platform::MountLocks found = platform::MountLocksOf(mountinfo, QStringLiteral("/mnt/s/office/db.mdb"));
        EXPECT_EQ(found.mountPoint, QStringLiteral("/mnt/s")) << mount;
        EXPECT_EQ(found.cause, QString::fromUtf8(cause)) << mount;
        EXPECT_EQ(platform::MountLocksOf(mountinfo, QStringLiteral("/mnt/s2/db.mdb")).mountPoint, QStringLiteral("/"));
    }
}
