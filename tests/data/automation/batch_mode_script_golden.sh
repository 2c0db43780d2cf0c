"/opt/norvex/Norvex" 1 "/data/plain"
"/opt/norvex/Norvex" 1 "/data/my \"odd\" \$HOME \`date\` \\ set"
"/opt/norvex/Norvex" 1 "/data/plain"
